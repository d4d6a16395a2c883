#pragma once
#include <cmath>
#include <optional>

// A USB serial adapter's latency timer: it hands on what it has received
// only at its ticks, multiples of a fixed time on the monotonic clock.
// Without one every moment is a tick.
class DeliveryGrid {
public:
    explicit DeliveryGrid(std::optional<double> tickSeconds) : tick_(tickSeconds) {}

    // The first tick at or after `t`. A byte due a rounding error past a
    // tick still goes at that tick.
    double NextTick(double t) const
    {
        if (!tick_)
            return t;
        constexpr double RoundingTicks = 1e-6;
        return std::ceil(t / *tick_ - RoundingTicks) * *tick_;
    }

private:
    std::optional<double> tick_;
};
