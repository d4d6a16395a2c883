/*
 * Puts a verdict into one line of text and moves failures no link could avoid out of the lists
 * that count as failed.
 */
#include "case_verdict.h"

namespace {

// A case can leave many differences; the first few tell what happened.
constexpr int ShownPerKind = 4;

void DescribeKind(QStringList& parts, const char* label, const QStringList& entries)
{
    if (entries.isEmpty())
        return;
    QString text = QLatin1String(label) + QStringLiteral(": ") + entries.mid(0, ShownPerKind).join(QStringLiteral("; "));
    // Six entries print as the first four and " (+2 more)".
    if (entries.size() > ShownPerKind)
        text += QStringLiteral(" (+%1 more)").arg(entries.size() - ShownPerKind);
    parts << text;
}

} // namespace

void TCaseVerdict::PutBeyondReach()
{
    // Must join the lists before they are cleared; afterwards Failed() is false, since it does not
    // look at beyondReach.
    beyondReach = wrongValues + lateReturns + silentLoops;
    wrongValues.clear();
    lateReturns.clear();
    silentLoops.clear();
}

QString TCaseVerdict::Describe() const
{
    QStringList parts;
    DescribeKind(parts, "beyond the link's reach", beyondReach);
    DescribeKind(parts, "wrong value", wrongValues);
    DescribeKind(parts, "late return to step", lateReturns);
    DescribeKind(parts, "silent loop", silentLoops);
    return parts.join(QStringLiteral(" | "));
}
