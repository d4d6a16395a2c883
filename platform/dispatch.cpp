/*
 * Steps the Qt event loop for waiting code and supplies two clocks: a monotonic one for durations
 * and local time for log stamps.
 */
#include "platform/dispatch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTime>
#include <QTimer>

void ProcessMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void HandleMessage()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void HandleMessageWithin(int maxWaitMs)
{
    // With no time left, pending events are still handled, but without blocking.
    if (maxWaitMs <= 0) {
        ProcessMessages();
        return;
    }
    // The timer's own event ends the wait when nothing else comes first.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(maxWaitMs);
    HandleMessage();
}

std::int64_t MonotonicNs()
{
    // Started once, on the first call, so all readings share one origin.
    static const QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.nsecsElapsed();
}

TStopwatch::TStopwatch() : startNs_(MonotonicNs()) {}

std::int64_t TStopwatch::ElapsedMs() const
{
    return (MonotonicNs() - startNs_) / 1000000;
}

int MsOfMinute()
{
    // 12:34:56.789 gives 56789; the value restarts every minute.
    const QTime now = QTime::currentTime();
    return now.second() * 1000 + now.msec();
}
