#include "device/module_owner.h"

#include "platform/dispatch.h"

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

void TModuleOwner::Pause(int ms)
{
    const std::int64_t startNs = NowNs();
    for (std::int64_t elapsed = 0; elapsed <= ms; elapsed = ElapsedMs(startNs))
        WaitForEvents(static_cast<int>(ms - elapsed) + 1);
}
