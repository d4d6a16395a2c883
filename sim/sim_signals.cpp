/*
 * Turns signals into a stop flag and counters that the server loop collects between its waits. The
 * handlers do nothing else, and no two of them share a variable, so one interrupting another loses
 * no count. Install() has to run before the loop, which waits with the mask prepared there.
 */
#include "sim/sim_signals.h"

namespace {

volatile sig_atomic_t stopRequested = 0;
volatile sig_atomic_t silenceToggles = 0;
volatile sig_atomic_t floodRequests = 0;
volatile sig_atomic_t noiseRequests = 0;

void OnStop(int)
{
    stopRequested = 1;
}

void OnToggle(int)
{
    silenceToggles = silenceToggles + 1;
}

void OnFlood(int)
{
    floodRequests = floodRequests + 1;
}

void OnNoise(int)
{
    noiseRequests = noiseRequests + 1;
}

bool Handle(int signal, void (*handler)(int))
{
    struct sigaction sa{};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    return sigaction(signal, &sa, nullptr) == 0;
}

} // namespace

bool SimSignals::Install()
{
    sigset_t ours;
    sigemptyset(&ours);
    sigaddset(&ours, SIGTERM);
    sigaddset(&ours, SIGINT);
    sigaddset(&ours, SIGUSR1);
    sigaddset(&ours, SIGUSR2);
    sigaddset(&ours, SIGRTMIN);
    // Blocked before the handlers are set, so a signal that comes in between stays pending.
    // waitMask_ receives the mask from before the call; taking the five out of it lets ppoll()
    // deliver them even if the parent process had them blocked.
    if (sigprocmask(SIG_BLOCK, &ours, &waitMask_) != 0)
        return false;
    sigdelset(&waitMask_, SIGTERM);
    sigdelset(&waitMask_, SIGINT);
    sigdelset(&waitMask_, SIGUSR1);
    sigdelset(&waitMask_, SIGUSR2);
    sigdelset(&waitMask_, SIGRTMIN);
    std::signal(SIGPIPE, SIG_IGN);
    return Handle(SIGTERM, OnStop) && Handle(SIGINT, OnStop) && Handle(SIGUSR1, OnToggle)
           && Handle(SIGUSR2, OnFlood) && Handle(SIGRTMIN, OnNoise);
}

bool SimSignals::StopRequested()
{
    return stopRequested != 0;
}

int SimSignals::TakeSilenceToggles()
{
    // Only the main thread reads and clears; the signals are blocked here.
    const int n = silenceToggles;
    silenceToggles = 0;
    return n;
}

int SimSignals::TakeFloodRequests()
{
    const int n = floodRequests;
    floodRequests = 0;
    return n;
}

int SimSignals::TakeNoiseRequests()
{
    const int n = noiseRequests;
    noiseRequests = 0;
    return n;
}
