#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "sim/fault_injector.h"
#include "sim/line_piece.h"
#include "sim/nvx_device.h"
#include "sim/paced_line.h"
#include "sim/sim_options.h"

// What happened on the line, for the server's reports and a test's oracle.
struct DeviceLineEvent {
    enum class Kind { Reset, TalkOver, Ignored, StraySent };
    Kind kind;
    double at;       // seconds, the caller's clock
    uint8_t value;   // the stray byte's value (StraySent only)
};

// One request as the device took it and what it answered (reply empty: nothing).
struct DeviceExchange {
    std::vector<uint8_t> request;
    std::vector<uint8_t> reply;
    double heardAt;  // when the request's last byte came through
};

// The simulated device behind its modelled line, with the faults asked for:
// bytes from the program go in, the device's answers come out at the times
// the line and the device would let them. It has no clock and does no I/O;
// every time is the caller's, so a test can run it in virtual time and the
// server on the monotonic clock.
class DeviceLine {
public:
    DeviceLine(const SimOptions& options, NvxDevice& device);

    // Bytes the program wrote, as read off the port at `now`.
    void Received(const uint8_t* data, size_t n, double now);
    // Hands the bytes that have come through by `now` to the device and queues
    // its answers; returns whether any of them wrote the EEPROM.
    bool Process(double now);
    // The bytes due to the program by `now`, one write's worth, and their traffic.
    std::vector<uint8_t> PeekDue(double now) const;
    std::vector<LineByte> PeekDueBytes(double now) const;
    void Consume(size_t n, double now);
    // The next moment something happens on the line (an arrival or a departure).
    std::optional<double> NextWake() const;
    size_t PendingInput() const;
    // Noise on the wire: a byte towards the program at `at`, between whatever goes before and after it.
    void InsertStray(uint8_t value, double at);
    // Unasked bytes behind what is queued (a flood).
    void SendUnasked(const std::vector<uint8_t>& bytes, double now);
    void SetSilent(bool silent);   // a silent device drops what it hears (and forgets a partial request)
    long Answered() const;         // replies sent so far (for --noise-after)
    std::vector<DeviceLineEvent> TakeEvents();
    std::vector<DeviceExchange> TakeExchanges();
    const NvxDevice& Device() const;

private:
    bool Hear(const PacedLine::Arrived& byte, double now);
    bool Answering(const PacedLine::Arrived& byte) const;
    void Ignore(const PacedLine::Arrived& byte);
    void Answer(const NvxExchange& exchange, const PacedLine::Arrived& lastByte, double now);
    double TakeReplyDelay(bool reset);
    std::vector<uint8_t> SendReply(const ShapedReply& shaped, double earliest, double delay, double now);
    void SendStrayApart(const OneStray& stray, const PacedLine::Span& reply, double earliest);
    void WatchForTalkOver(const PacedLine::Arrived& byte);
    void Report(DeviceLineEvent::Kind kind, double at, uint8_t value = 0);

    LateDevice late_;
    std::optional<uint8_t> markedStray_;
    NvxDevice& device_;
    PacedLine line_;
    FaultInjector faults_;
    long answered_ = 0;
    bool silent_ = false;
    bool startingUp_ = false;         // reset, and no reply since
    double answeringUntil_ = 0;       // when the last reply's last byte has left
    bool ignoredTold_ = true;         // for the reply going out
    std::vector<DeviceLineEvent> events_;
    std::vector<DeviceExchange> exchanges_;
};
