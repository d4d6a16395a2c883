#pragma once
#include <QList>
#include <QStringList>

// What nvx-sim says about the line on its error output, with its own time
// stamps (milliseconds of its monotonic clock): when a noise burst began and
// ended, when a stray byte went out, and every request that reached it while
// it was still sending a reply, that is, every time the program talked over
// the device.
struct SimLineReport {
    QList<qint64> noiseOn;
    QList<qint64> noiseOff;
    QList<qint64> strays;
    QList<qint64> talkedOver;

    // Milliseconds from the end of the first noise burst to the last request
    // that talked over a reply after it; 0 when none did.
    qint64 OutOfStepAfterNoiseMs() const;
    // The same from the moment `ms`.
    qint64 TalkedOverAfterMs(qint64 ms) const;

    // From the lines of SimProcess::ErrorLines().
    static SimLineReport From(const QStringList& errorLines);
};

