/*
 * Sorts the simulator's error lines into lists of time stamps and measures from them how long the
 * client kept talking over replies.
 */
#include "sim/sim_report.h"

#include <QRegularExpression>

qint64 SimLineReport::OutOfStepAfterNoiseMs() const
{
    return noiseOff.isEmpty() ? 0 : TalkedOverAfterMs(noiseOff.first());
}

qint64 SimLineReport::TalkedOverAfterMs(qint64 ms) const
{
    // Starting from 0 leaves out requests before ms: with ms 1000, stamps 900 and 1250 give 250.
    qint64 latest = 0;
    for (qint64 at : talkedOver)
        latest = std::max(latest, at - ms);
    return latest;
}

SimLineReport SimLineReport::From(const QStringList& errorLines)
{
    // Anchored at both ends, so other reports, "request ignored while replying" among them, are
    // skipped.
    static const QRegularExpression line(
        QStringLiteral("^nvx-sim: (noise on|noise off|request while replying|stray 0x[0-9A-F]{2}) at (\\d+) ms$"));
    SimLineReport report;
    for (const QString& text : errorLines) {
        const QRegularExpressionMatch m = line.match(text);
        if (!m.hasMatch())
            continue;
        const qint64 ms = m.captured(2).toLongLong();
        const QString what = m.captured(1);
        if (what == u"noise on")
            report.noiseOn.append(ms);
        else if (what == u"noise off")
            report.noiseOff.append(ms);
        else if (what.startsWith(u"stray"))
            report.strays.append(ms);
        else
            report.talkedOver.append(ms);
    }
    return report;
}
