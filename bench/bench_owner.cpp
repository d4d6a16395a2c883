/*
 * Sets up the timer that steps the poll cycle and times the handling of received chunks; the timer
 * is not started here, and Module must be set before it fires.
 */
#include "bench_owner.h"

#include "device/rs232.h"
#include "device/trqmodule.h"

#include <QElapsedTimer>
#include <algorithm>

BenchOwner::BenchOwner()
{
    timer1.setInterval(50);
    QObject::connect(&timer1, &QTimer::timeout, [this] {
        if (Module->RxTimedOut) {
            ++timeOuts;
            Module->RxTimedOut = 0;
        }
        Module->TxIdle(TxIdleByTimer);
    });
    port.OnDataReceived = [this](TCommPort*, const unsigned char* buffer, unsigned length) {
        ++chunks;
        const qint64 writesBefore = port.WriteAttempts();
        QElapsedTimer clock;
        clock.start();
        DataReceived(buffer, length);
        // A chunk that led to no write attempt counts in chunks only, which keeps it out of the
        // mean turnaround.
        if (port.WriteAttempts() == writesBefore)
            return;
        const double seconds = clock.nsecsElapsed() / 1e9;
        ++turnarounds;
        turnaroundSeconds += seconds;
        longestTurnaround = std::max(longestTurnaround, seconds);
    };
}
