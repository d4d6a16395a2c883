#pragma once
#include <cstdint>

// What the window platform offers a waiting loop. A wait never blocks the
// program: the loops below sleep only until the next event (a timer tick,
// received serial data, a paint, user input) or their deadline, and handle
// every event as it comes.

// Handles every event that is already pending and returns as soon as none is
// left; never waits for a new one.
void ProcessMessages();

// Handles the pending events, or waits for the next one when none is queued.
void HandleMessage();

// Like HandleMessage, but waits at most maxWaitMs for an event: a waiting
// loop with a deadline sleeps instead of spinning, and still wakes for every
// timer tick, received byte and paint.
void HandleMessageWithin(int maxWaitMs);

// Nanoseconds on a monotonic clock since a fixed start: for timing single
// bytes on the line, which are about a millisecond apart.
std::int64_t MonotonicNs();

// Measures the whole milliseconds (truncated) elapsed since it was started,
// on a monotonic clock.
class TStopwatch {
public:
    TStopwatch();
    std::int64_t ElapsedMs() const;

private:
    std::int64_t startNs_;
};

// Milliseconds since the start of the current minute of the local time
// (seconds * 1000 + milliseconds): the stamp of the log lines.
int MsOfMinute();
