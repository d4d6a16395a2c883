#pragma once
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

// Noise on the line towards the program for a while, as a loose connector
// makes it: single stray bytes of any value at random intervals. The same
// bursts come with the same bytes at the same offsets in every run.
class LineNoise {
public:
    struct Stray {
        uint8_t value;
        double at;
    };

    explicit LineNoise(double burstSeconds);

    // Starts a burst at `now`; a burst already on then lasts a full burst
    // from `now`. False when one was on already.
    bool Start(double now);
    bool On() const { return end_.has_value(); }

    // The stray bytes due by `now`, in order.
    std::vector<Stray> TakeDue(double now);
    // True once, at the first call after the burst has ended.
    bool TakeEnd(double now);
    // The next stray byte or the end of the burst, whichever comes first.
    std::optional<double> NextEvent() const;

private:
    double NextInterval();

    double burstSeconds_;
    std::optional<double> end_;
    double nextStray_ = 0;
    std::mt19937 random_;
};
