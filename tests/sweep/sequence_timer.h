#pragma once
#include <cstdint>
#include <optional>

// The main window's 50 ms sequence timer in virtual time: started, it is due
// every 50 ms from its start; a restart counts from then, as a QTimer does.
class TSequenceTimer {
public:
    static constexpr std::int64_t IntervalNs = 50000000;

    void Start(std::int64_t nowNs) { nextNs_ = nowNs + IntervalNs; }
    void Stop() { nextNs_.reset(); }
    bool Running() const { return nextNs_.has_value(); }
    std::optional<std::int64_t> NextTickNs() const { return nextNs_; }
    // Whether a tick is due at `nowNs`; if so the next one is set.
    bool TakeTick(std::int64_t nowNs)
    {
        if (!nextNs_ || *nextNs_ > nowNs)
            return false;
        *nextNs_ += IntervalNs;
        return true;
    }

private:
    std::optional<std::int64_t> nextNs_;
};
