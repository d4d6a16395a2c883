// The stray-byte sweep's command line: runs the cases it is asked for and
// prints a line for each failing one and the table of all; or puts the
// outputs of several shards together; or tells one case through.
#include "combo_plan.h"
#include "device_kinds.h"
#include "named_table.h"
#include "phases.h"
#include "sweep_options.h"
#include "sweep_run.h"
#include "sweep_table.h"
#include "trace_dump.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <tuple>
#include <vector>

namespace {

void Print(const QString& text)
{
    // Flushed each time, so that failures show as they are found even when the output goes to a
    // file or pipe.
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// The shards take every n-th case: their failures, put back in the sweep's
// own order (phase, kind, case number), read as one run's would.
struct TFailureLine {
    int phase;
    int kind;
    long number;
    QString text;
};

// Takes the sort keys out of a printed line. In "K | P | x [case 42]: y" the kind is field 0 and
// the phase field 1; the six characters of "[case " are skipped and the text up to "]" gives 42. A
// line without that mark gets number 0.
TFailureLine FailureLine(const QString& text)
{
    const QStringList fields = text.split(QStringLiteral(" | "));
    const int caseAt = text.indexOf(QStringLiteral("[case "));
    const long number = caseAt < 0 ? 0 : text.mid(caseAt + 6).section(QLatin1Char(']'), 0, 0).toLong();
    if (fields.size() < 2)
        return {-1, -1, number, text};
    return {IndexByName(Phases(), fields[1].toLatin1().constData()), IndexByName(DeviceKinds(), fields[0].toLatin1().constData()),
            number, text};
}

void PrintInSweepOrder(std::vector<TFailureLine>& failures)
{
    // Stable, so lines with equal keys keep the order in which the files were read.
    std::stable_sort(failures.begin(), failures.end(), [](const TFailureLine& a, const TFailureLine& b) {
        return std::tie(a.phase, a.kind, a.number) < std::tie(b.phase, b.kind, b.number);
    });
    for (const TFailureLine& failure : failures)
        Print(failure.text + QLatin1Char('\n'));
}

// Prints nothing to stdout until every file has been read, so an unreadable one ends the merge
// with code 2 and no partial table.
int Merge(const QStringList& files)
{
    TSweepTable table;
    std::vector<TFailureLine> failures;
    for (const QString& name : files) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "sweep: cannot read %s\n", qPrintable(name));
            return 2;
        }
        QTextStream in(&file);
        // At the end of the file readLine gives a null string, but for a blank line an empty one:
        // the first ends the loop, the second is skipped. A line AddRow does not accept as a table
        // row is kept as a failure.
        for (QString line = in.readLine(); !line.isNull(); line = in.readLine())
            if (!line.isEmpty() && !table.AddRow(line))
                failures.push_back(FailureLine(line));
    }
    PrintInSweepOrder(failures);
    Print(table.Text());
    return 0;
}

int TraceOneCase(const TSweepOptions& options)
{
    // Both lookups are dereferenced unchecked: ParseSweepOptions gives an error when --trace comes
    // without a phase and kind, or with names that are not found.
    const TComboPlan plan(*FindDeviceKind(options.kind.toLatin1().constData()),
                          *FindPhase(options.phase.toLatin1().constData()));
    const std::vector<TSweepCase> cases = plan.Cases();
    // The number is an index into this plan's cases, not the running count the shards are cut by.
    if (*options.traceCase < 0 || *options.traceCase >= static_cast<long>(cases.size())) {
        std::fprintf(stderr, "sweep: this phase and kind have cases 0 to %zu\n", cases.size() - 1);
        return 2;
    }
    const TSweepCase& sweepCase = cases[static_cast<std::size_t>(*options.traceCase)];
    const TCaseRun run = plan.RunTraced(sweepCase);
    Print(TraceText(run, options.fullTrace));
    // A verdict with beyondReach text is described even when it does not count as failed.
    Print(plan.Describe(sweepCase) + QStringLiteral(": ")
          + (run.verdict.Failed() || !run.verdict.beyondReach.isEmpty() ? run.verdict.Describe() : QStringLiteral("nothing wrong")) + QLatin1Char('\n'));
    return 0;
}

int Sweep(const TSweepOptions& options)
{
    TSweepTable table;
    // Failure lines come out while the sweep runs and the table after them; Merge takes both kinds
    // of line from one file.
    RunSweep(options, table, [](const QString& line) { Print(line + QLatin1Char('\n')); });
    Print(options.rows ? table.Rows().join(QLatin1Char('\n')) + QLatin1Char('\n') : table.Text());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const TSweepOptions options = ParseSweepOptions(arguments);
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "sweep: %s\n%s", qPrintable(options.error), qPrintable(SweepUsage()));
        return 2;
    }
    if (!options.mergeFiles.isEmpty())
        return Merge(options.mergeFiles);
    if (options.traceCase)
        return TraceOneCase(options);
    return Sweep(options);
}
