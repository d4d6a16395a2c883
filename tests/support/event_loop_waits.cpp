/*
 * Both waits block the caller in a local event loop that a timer ends.
 */
#include "event_loop_waits.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

void RunEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

bool RunEventsUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() > timeoutMs)
            loop.quit();
    });
    if (!done()) {
        look.start(5);
        loop.exec();
    }
    // Asked again, so a condition met by the time-out tick still gives true.
    return done();
}
