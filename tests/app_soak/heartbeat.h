#pragma once
#include <QElapsedTimer>
#include <QTimer>

// Shows whether the event loop keeps answering: a timer that ticks wherever
// events are handled (the main loop, modal windows and dialogs, the waits of
// the program's blocking requests) and keeps the longest gap between two
// ticks. A loop that stands still shows as one long gap.
class Heartbeat {
public:
    // The longest a gap may be before the program counts as frozen.
    static constexpr int FreezeLimitMs = 1000;

    Heartbeat();
    void Start();
    void Stop();
    // Up to now while it runs: a loop frozen at the end counts too.
    qint64 LongestGapMs() const;
    int Ticks() const { return ticks_; }

private:
    void Tick();

    QTimer timer_;
    QElapsedTimer sinceLast_;
    qint64 longest_ = 0;
    int ticks_ = 0;
};
