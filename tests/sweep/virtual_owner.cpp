#include "virtual_owner.h"

#include "device/rs232.h"
#include "device/trqmodule.h"
#include "simulated_device.h"

#include <algorithm>
#include <string>

namespace {

// Waits that come back at the moment they began, one after the other: a
// loop that asks for no time at all would spin here for ever.
constexpr long MaxWaitsWithoutTime = 100000;

void TakeEarlier(std::optional<std::int64_t>& earliest, std::optional<std::int64_t> candidate)
{
    if (candidate && (!earliest || *candidate < *earliest))
        earliest = candidate;
}

std::string MsText(std::int64_t ns)
{
    return std::to_string((ns - TVirtualClock::StartNs) / 1000000) + " ms";
}

} // namespace

TVirtualOwner::TVirtualOwner(TSimulatedDevice& line) : line_(line), port_(line, clock_, trace_) {}

void TVirtualOwner::Refresh()
{
    if (onRefresh)
        onRefresh(clock_.NowNs());
}

void TVirtualOwner::PlaceStray(std::uint8_t value, std::int64_t atNs)
{
    stray_ = TStray{value, atNs};
}

void TVirtualOwner::WaitForEvents(int maxWaitMs)
{
    const std::optional<std::int64_t> deadline =
        maxWaitMs < 0 ? std::nullopt : std::optional<std::int64_t>(clock_.NowNs() + TVirtualClock::Ms(maxWaitMs));
    WaitUntil(deadline);
}

void TVirtualOwner::RunUntil(std::int64_t ns)
{
    while (clock_.NowNs() < ns)
        WaitUntil(ns);
}

void TVirtualOwner::WaitUntil(std::optional<std::int64_t> deadlineNs)
{
    const std::optional<std::int64_t> next = NextMoment(deadlineNs);
    if (!next)
        throw TSilentLoop("waits without limit at " + MsText(clock_.NowNs()) + " and nothing can happen any more");
    const std::int64_t at = std::max(*next, clock_.NowNs());
    if (limitNs_ && at > *limitNs_)
        throw TSilentLoop("still running at the phase's limit, " + MsText(*limitNs_));
    waitsWithoutTime_ = at == clock_.NowNs() ? waitsWithoutTime_ + 1 : 0;
    if (waitsWithoutTime_ > MaxWaitsWithoutTime)
        throw TSilentLoop("waits for no time without end at " + MsText(at));
    clock_.AdvanceTo(at);
    HandleMoment();
}

std::optional<std::int64_t> TVirtualOwner::NextMoment(std::optional<std::int64_t> deadlineNs) const
{
    std::optional<std::int64_t> earliest = deadlineNs;
    if (const std::optional<double> wake = line_.NextWake())
        TakeEarlier(earliest, TVirtualClock::NsNotBefore(*wake));
    TakeEarlier(earliest, timer_.NextTickNs());
    if (stray_)
        TakeEarlier(earliest, stray_->atNs);
    TakeEarlier(earliest, stepAt_);
    return earliest;
}

// Everything due at this moment, in the order the window would see it: the
// line's bytes, then the tick.
void TVirtualOwner::HandleMoment()
{
    line_.Process(clock_.NowSeconds());
    CollectLine();
    PutStrayOnLine();
    DeliverDueWrites();
    if (timer_.TakeTick(clock_.NowNs()))
        RunTick();
    RunDueStep();
    CollectLine();
}

void TVirtualOwner::RunDueStep()
{
    if (!stepAt_ || *stepAt_ > clock_.NowNs())
        return;
    stepAt_.reset();
    Module->TxIdle(TxIdleByData);
}

void TVirtualOwner::PutStrayOnLine()
{
    if (!stray_ || stray_->atNs > clock_.NowNs())
        return;
    line_.InsertStray(stray_->value, TVirtualClock::Seconds(stray_->atNs));
    stray_.reset();
}

// One write of the line is one chunk for the port's data-received handler.
void TVirtualOwner::DeliverDueWrites()
{
    const double now = clock_.NowSeconds();
    for (std::vector<std::uint8_t> due = line_.PeekDue(now); !due.empty(); due = line_.PeekDue(now)) {
        trace_.AddChunk(clock_.NowNs(), due);
        DataReceived(due.data(), static_cast<unsigned>(due.size()));
        line_.Consume(due.size(), now);
    }
}

// What TMainForm::Ablauf does, with Retry as the answer to the question.
void TVirtualOwner::RunTick()
{
    if (Module->RxTimedOut != 1) {
        Module->TxIdle(TxIdleByTimer);
        return;
    }
    timer_.Stop();
    trace_.questions.push_back(clock_.NowNs());
    Module->RxTimedOut = 0;
    timer_.Start(clock_.NowNs());
}

void TVirtualOwner::CollectLine()
{
    line_.CollectInto(trace_);
}
