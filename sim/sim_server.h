#pragma once
#include <optional>
#include <string>

#include "sim/client_watch.h"
#include "sim/device_line.h"
#include "sim/line_noise.h"
#include "sim/nvx_device.h"
#include "sim/pty_port.h"
#include "sim/sim_options.h"
#include "sim/sim_signals.h"

// The simulator's event loop: reads the pseudo-terminal, hands the bytes to
// the device as they arrive on the modelled line, and writes the replies
// back at the pace of that line. Never busy-waits: every wait is a ppoll()
// with the time to the next byte as its time-out.
class SimServer {
public:
    SimServer(const SimOptions& options, NvxDevice& device, PtyPort& port, const SimSignals& signals);

    // Serves until SIGTERM or SIGINT.
    void Run();

private:
    void ApplySilenceToggles();
    void SendRequestedFloods(double now);
    void StartRequestedNoise(double now);
    void StartNoise(double now);
    void SendDueNoise(double now);
    void ForgetLeftClient();
    void ProcessArrived(double now);
    void PrintEvents();
    void WriteDue(double now);
    void ReadInput(double now);
    void Wait(double now);
    std::optional<double> NextWake(double now) const;
    std::optional<double> LineWake(double now) const;
    void SaveEeprom();

    const SimOptions& options_;
    PtyPort& port_;
    int master_;
    ClientWatch clients_;
    const SimSignals& signals_;
    DeviceLine line_;
    LineNoise noise_;
    bool silent_ = false;
    uint32_t floodSeed_ = 1;
    bool outputBlocked_ = false;   // the client's receive buffer is full
    double readPausedUntil_ = 0;   // after a hang-up, look again only later
};
