#include "platform/dispatch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTime>

void ProcessMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void HandleMessage()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

namespace {
std::int64_t MonotonicNs()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.nsecsElapsed();
}
} // namespace

TStopwatch::TStopwatch() : startNs_(MonotonicNs()) {}

std::int64_t TStopwatch::ElapsedMs() const
{
    return (MonotonicNs() - startNs_) / 1000000;
}

int MsOfMinute()
{
    const QTime now = QTime::currentTime();
    return now.second() * 1000 + now.msec();
}
