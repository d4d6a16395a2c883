#pragma once
#include "device/module_owner.h"
#include "line_trace.h"
#include "sequence_timer.h"
#include "virtual_clock.h"
#include "silent_loop.h"
#include "virtual_port.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

class TSimulatedDevice;

// The device module's owner in virtual time, standing in for the main
// window: its port is the simulated line, its clock virtual, its sequence
// timer ticks in virtual time, and a wait jumps straight to the next moment
// something happens (a byte through the line, a tick, the case's stray byte,
// the wait's end). At that moment it does what the window's event loop does:
// hands every write due to the program to the data-received path as one
// chunk, and runs the tick (the poll step, or the time-out question answered
// with Retry). The stray byte goes onto the line at its own moment.
class TVirtualOwner : public TModuleOwner {
public:
    explicit TVirtualOwner(TSimulatedDevice& line);

    TSerialLine& CommPort() override { return port_; }
    void Refresh() override;
    void SetProgressText(const QString&) override {}
    bool SequenceTimerEnabled() const override { return timer_.Running(); }
    void AppendSerialLog(const QString&) override {}
    void MapUpdate() override {}
    std::int64_t NowNs() const override { return clock_.NowNs(); }
    void WaitForEvents(int maxWaitMs) override;
    // The window's one-shot step timer, in virtual time.
    void StepAt(std::int64_t atNs) override { stepAt_ = atNs; }

    void StartSequenceTimer() { timer_.Start(clock_.NowNs()); }
    // The case's one stray byte, put on the line when virtual time reaches it.
    void PlaceStray(std::uint8_t value, std::int64_t atNs);
    bool StrayPending() const { return stray_.has_value(); }
    // The program idles in its event loop until then.
    void RunUntil(std::int64_t ns);
    // A wait that would go past this moment is a silent loop.
    void SetLimit(std::int64_t ns) { limitNs_ = ns; }

    const TLineTrace& Trace() const { return trace_; }
    // The trace, once the case is over.
    TLineTrace TakeTrace() { return std::move(trace_); }
    // Called at every repaint after a reply was taken, with the time.
    std::function<void(std::int64_t)> onRefresh;

private:
    struct TStray {
        std::uint8_t value;
        std::int64_t atNs;
    };

    void WaitUntil(std::optional<std::int64_t> deadlineNs);
    std::optional<std::int64_t> NextMoment(std::optional<std::int64_t> deadlineNs) const;
    void HandleMoment();
    void PutStrayOnLine();
    void DeliverDueWrites();
    void RunTick();
    void RunDueStep();
    void CollectLine();

    TSimulatedDevice& line_;
    TVirtualClock clock_;
    TLineTrace trace_;
    TVirtualPort port_;
    TSequenceTimer timer_;
    std::optional<TStray> stray_;
    std::optional<std::int64_t> stepAt_;
    std::optional<std::int64_t> limitNs_;
    long waitsWithoutTime_ = 0;
};
