/*
 * Measures one poll mode by running the event loop for a fixed time and comparing the owner's
 * counters before and after. The owner's timer must already be running, and the mode stays active
 * on return.
 */
#include "poll_rate_meter.h"

#include "event_loop_waits.h"
#include "bench_owner.h"
#include "device/trqmodule.h"

#include <QCoreApplication>
#include <QElapsedTimer>

PollRate MeasurePollRate(CTRQBaseModule& module, BenchOwner& owner, int mode, double seconds)
{
    module.SetTxMode(mode);
    RunEventsFor(250);

    const long repliesBefore = owner.replies;
    const int timeOutsBefore = owner.timeOuts;
    const long chunksBefore = owner.chunks;
    const long turnaroundsBefore = owner.turnarounds;
    const double turnaroundSecondsBefore = owner.turnaroundSeconds;
    // A maximum cannot be taken as a difference like the counters, so it starts again from zero,
    // without the settling period's values.
    owner.longestTurnaround = 0;
    QElapsedTimer clock;
    clock.start();
    RunEventsFor(static_cast<int>(seconds * 1000));
    PollRate rate;
    // The time really elapsed, since the event loop may run longer than asked.
    rate.seconds = clock.nsecsElapsed() / 1e9;
    rate.replies = owner.replies - repliesBefore;
    rate.timeOuts = owner.timeOuts - timeOutsBefore;
    rate.chunks = owner.chunks - chunksBefore;
    rate.turnarounds = owner.turnarounds - turnaroundsBefore;
    rate.turnaroundSeconds = owner.turnaroundSeconds - turnaroundSecondsBefore;
    rate.longestTurnaround = owner.longestTurnaround;
    return rate;
}
