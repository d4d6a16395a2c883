#pragma once
#include <cmath>
#include <cstdint>

// The one clock of a sweep case: nanoseconds of virtual time, which the
// device module reads through its owner and the simulated line takes in
// seconds. Nothing in a case looks at the machine's clock, so a case runs
// the same on every run and on every machine.
class TVirtualClock {
public:
    // Not 0: the link takes 0 for "never", and a real monotonic clock is far
    // past it when the program starts.
    static constexpr std::int64_t StartNs = 1000000000;

    std::int64_t NowNs() const { return nowNs_; }
    double NowSeconds() const { return Seconds(nowNs_); }
    void AdvanceTo(std::int64_t ns) { nowNs_ = ns > nowNs_ ? ns : nowNs_; }

    static double Seconds(std::int64_t ns) { return static_cast<double>(ns) / 1e9; }
    // The first nanosecond at which the line's moment `seconds` has come:
    // the line must find its byte due when handed that nanosecond back.
    static std::int64_t NsNotBefore(double seconds)
    {
        auto ns = static_cast<std::int64_t>(std::ceil(seconds * 1e9));
        while (Seconds(ns) < seconds)
            ++ns;
        return ns;
    }
    static constexpr std::int64_t Ms(double ms) { return static_cast<std::int64_t>(ms * 1e6); }

private:
    std::int64_t nowNs_ = StartNs;
};
