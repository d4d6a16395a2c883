/*
 * Tallies verdicts in a map keyed by phase index and kind index. Add turns one verdict into counts
 * of 0 or 1 and passes them to AddCounts, which AddRow uses too, so single cases and rows read
 * back end up in the same cells. Rows and AddRow must agree on the tag, the tab and the order of
 * the fields. Text sums the cells by phase and overall as it prints them.
 */
#include "sweep_table.h"

#include "case_verdict.h"
#include "device_kinds.h"
#include "named_table.h"
#include "phases.h"

namespace {

const QString RowTag = QStringLiteral("row");

void AddUp(TSweepTable::TCounts& sum, const TSweepTable::TCounts& counts)
{
    sum.cases += counts.cases;
    sum.wrong += counts.wrong;
    sum.late += counts.late;
    sum.silent += counts.silent;
    sum.limit += counts.limit;
}

QString Line(const QString& phase, const QString& kind, const TSweepTable::TCounts& c)
{
    // A negative width pads on the right, a positive one on the left. The widths match the heading
    // in Text, so change both together.
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
        .arg(phase, -14)
        .arg(kind, -16)
        .arg(c.cases, 8)
        .arg(c.wrong, 8)
        .arg(c.late, 8)
        .arg(c.silent, 8)
        .arg(c.limit, 8);
}

} // namespace

TSweepTable::TKey TSweepTable::KeyOf(const QString& phase, const QString& kind)
{
    return {IndexByName(Phases(), phase.toLatin1().constData()), IndexByName(DeviceKinds(), kind.toLatin1().constData())};
}

void TSweepTable::Add(const QString& phase, const QString& kind, const TCaseVerdict& verdict)
{
    TCounts counts;
    // A verdict with both a wrong value and a late return adds 1 to cases, wrong and late, so the
    // columns need not sum to cases.
    counts.cases = 1;
    counts.wrong = verdict.wrongValues.isEmpty() ? 0 : 1;
    counts.late = verdict.lateReturns.isEmpty() ? 0 : 1;
    counts.silent = verdict.silentLoops.isEmpty() ? 0 : 1;
    counts.limit = verdict.beyondReach.isEmpty() ? 0 : 1;
    AddCounts(phase, kind, counts);
}

void TSweepTable::AddCounts(const QString& phase, const QString& kind, const TCounts& counts)
{
    AddUp(cells_[KeyOf(phase, kind)], counts);
}

QStringList TSweepTable::Rows() const
{
    QStringList rows;
    for (const auto& [key, c] : cells_)
        rows << QStringList{RowTag, QLatin1String(Phases()[key.first].name), QLatin1String(DeviceKinds()[key.second].name),
                            QString::number(c.cases), QString::number(c.wrong), QString::number(c.late),
                            QString::number(c.silent), QString::number(c.limit)}
                    .join(QLatin1Char('\t'));
    return rows;
}

bool TSweepTable::AddRow(const QString& line)
{
    const QStringList fields = line.split(QLatin1Char('\t'));
    if (fields.size() != 8 || fields[0] != RowTag)
        return false;
    const TKey key = KeyOf(fields[1], fields[2]);
    // Checked before adding, since AddCounts would create a cell under a negative index, which
    // Rows and Text would then use to index the tables.
    if (key.first < 0 || key.second < 0)
        return false;
    AddCounts(fields[1], fields[2],
              {fields[3].toLong(), fields[4].toLong(), fields[5].toLong(), fields[6].toLong(), fields[7].toLong()});
    return true;
}

QString TSweepTable::Text() const
{
    QStringList lines{QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                          .arg(QStringLiteral("phase"), -14)
                          .arg(QStringLiteral("kind"), -16)
                          .arg(QStringLiteral("cases"), 8)
                          .arg(QStringLiteral("wrong"), 8)
                          .arg(QStringLiteral("late"), 8)
                          .arg(QStringLiteral("silent"), 8)
                          .arg(QStringLiteral("limit"), 8)};
    TCounts total;
    int phase = -1;
    TCounts phaseTotal;
    auto closePhase = [&] {
        if (phase >= 0)
            lines << Line(QLatin1String(Phases()[phase].name), QStringLiteral("(all kinds)"), phaseTotal);
        phaseTotal = {};
    };
    // The map sorts by phase, then kind, so a phase's cells are adjacent and a changed index means
    // the phase before is complete.
    for (const auto& [key, c] : cells_) {
        if (key.first != phase) {
            closePhase();
            phase = key.first;
        }
        lines << Line(QLatin1String(Phases()[key.first].name), QLatin1String(DeviceKinds()[key.second].name), c);
        AddUp(phaseTotal, c);
        AddUp(total, c);
    }
    // The loop closes a phase only when the next one begins, so the last is closed here. An empty
    // table has none open and gets just the heading and a total of zeros.
    closePhase();
    lines << Line(QStringLiteral("all phases"), QStringLiteral("(all kinds)"), total);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
