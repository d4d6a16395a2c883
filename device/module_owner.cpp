#include "device/module_owner.h"

#include "device/trqmodule.h"
#include "platform/dispatch.h"

#include <QTimer>

namespace {

// One timer for the one module: the program has a single device link.
// Made on first use, so that a module that never asked leaves none behind.
QTimer* stepTimer = nullptr;

QTimer& StepTimer()
{
    if (!stepTimer) {
        stepTimer = new QTimer;
        stepTimer->setSingleShot(true);
        stepTimer->setTimerType(Qt::PreciseTimer);
        QObject::connect(stepTimer, &QTimer::timeout, [] {
            if (Module)
                Module->TxIdle(TxIdleByData);
        });
    }
    return *stepTimer;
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

void TModuleOwner::ForgetPlatformStep()
{
    if (stepTimer)
        stepTimer->stop();
}

void TModuleOwner::Pause(int ms)
{
    const std::int64_t startNs = NowNs();
    for (std::int64_t elapsed = 0; elapsed <= ms; elapsed = ElapsedMs(startNs))
        WaitForEvents(static_cast<int>(ms - elapsed) + 1);
}
