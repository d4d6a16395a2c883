#include "device/module_owner.h"

#include "device/trqmodule.h"
#include "platform/dispatch.h"

#include <QTimer>

namespace {

// One timer for the one module: the program has a single device link.
QTimer& StepTimer()
{
    static QTimer* timer = [] {
        auto* t = new QTimer;
        t->setSingleShot(true);
        t->setTimerType(Qt::PreciseTimer);
        QObject::connect(t, &QTimer::timeout, [] {
            if (Module)
                Module->TxIdle(TxIdleByData);
        });
        return t;
    }();
    return *timer;
}

} // namespace

std::int64_t TModuleOwner::NowNs() const
{
    return MonotonicNs();
}

void TModuleOwner::WaitForEvents(int maxWaitMs)
{
    if (maxWaitMs < 0)
        HandleMessage();
    else
        HandleMessageWithin(maxWaitMs);
}

void TModuleOwner::StepAt(std::int64_t atNs)
{
    const std::int64_t waitNs = atNs - NowNs();
    // Rounded up: a step that runs early would only find the line not yet quiet.
    StepTimer().start(waitNs <= 0 ? 0 : static_cast<int>((waitNs + 999999) / 1000000));
}

void TModuleOwner::CancelStep()
{
    StepTimer().stop();
}

void TModuleOwner::Pause(int ms)
{
    const std::int64_t startNs = NowNs();
    for (std::int64_t elapsed = 0; elapsed <= ms; elapsed = ElapsedMs(startNs))
        WaitForEvents(static_cast<int>(ms - elapsed) + 1);
}
