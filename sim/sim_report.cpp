/*
 * Sorts the simulator's stamped report lines into three lists and measures from them how long
 * requests kept colliding with replies once noise had ended.
 */
#include "sim/sim_report.h"

#include <QRegularExpression>

qint64 SimLineReport::OutOfStepAfterNoiseMs() const
{
    if (noiseOff.isEmpty())
        return 0;
    // Starting at 0 drops requests from before the noise ended: with noiseOff 1000 and requests at
    // 900 and 1250 the differences are -100 and 250, so 250 is returned.
    qint64 latest = 0;
    for (qint64 at : talkedOver)
        latest = std::max(latest, at - noiseOff.first());
    return latest;
}

SimLineReport SimLineReport::From(const QStringList& errorLines)
{
    static const QRegularExpression line(
        QStringLiteral("^nvx-sim: (noise on|noise off|request while replying) at (\\d+) ms$"));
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
        else
            report.talkedOver.append(ms);
    }
    return report;
}
