#pragma once
#include <optional>
#include <string>

#include "sim/client_watch.h"
#include "sim/fault_injector.h"
#include "sim/line_noise.h"
#include "sim/nvx_device.h"
#include "sim/paced_line.h"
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
    void Answer(const NvxExchange& exchange, double lastByteRead, double now);
    void SendReply(const ShapedReply& shaped, double earliest, double now);
    void SendStrayApart(const OneStray& stray, const PacedLine::Span& reply, double earliest);
    void ReportStraySent();
    void WatchForTalkOver(const PacedLine::Arrived& byte);
    void WriteDue(double now);
    void ReadInput(double now);
    void Wait(double now);
    std::optional<double> NextWake(double now) const;
    void SaveEeprom();

    const SimOptions& options_;
    NvxDevice& device_;
    PtyPort& port_;
    int master_;
    ClientWatch clients_;
    const SimSignals& signals_;
    PacedLine line_;
    FaultInjector faults_;
    LineNoise noise_;
    long answered_ = 0;
    bool silent_ = false;
    uint32_t floodSeed_ = 1;
    bool outputBlocked_ = false;   // the client's receive buffer is full
    double readPausedUntil_ = 0;   // after a hang-up, look again only later
};
