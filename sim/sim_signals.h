#pragma once
#include <csignal>

// SIGTERM and SIGINT end the simulator, SIGUSR1 toggles its silent state,
// SIGUSR2 asks for one garbage flood, SIGRTMIN for a burst of line noise. They
// stay blocked except while the server waits in ppoll(), so a signal can never
// slip in between the check and the wait.
class SimSignals {
public:
    // Returns false when the handlers could not be installed.
    bool Install();
    const sigset_t* WaitMask() const { return &waitMask_; }

    static bool StopRequested();
    // Number of SIGUSR1 since the last call.
    static int TakeSilenceToggles();
    // Number of SIGUSR2 since the last call.
    static int TakeFloodRequests();
    // Number of SIGRTMIN since the last call.
    static int TakeNoiseRequests();

private:
    sigset_t waitMask_{};
};
