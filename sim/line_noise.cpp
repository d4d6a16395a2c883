#include "sim/line_noise.h"

#include <algorithm>

namespace {

// About 25 stray bytes a second: enough to hit most replies of a poll cycle,
// few enough that most requests still see a clean line.
constexpr double ShortestGap = 0.005;
constexpr double LongestGap = 0.075;
constexpr std::mt19937::result_type Seed = 17;

} // namespace

LineNoise::LineNoise(double burstSeconds) : burstSeconds_(burstSeconds), random_(Seed) {}

bool LineNoise::Start(double now)
{
    const bool wasOn = On();
    end_ = now + burstSeconds_;
    if (!wasOn)
        nextStray_ = now + NextInterval();
    return !wasOn;
}

std::vector<LineNoise::Stray> LineNoise::TakeDue(double now)
{
    std::vector<Stray> due;
    while (end_ && nextStray_ <= now && nextStray_ < *end_) {
        due.push_back({static_cast<uint8_t>(random_() >> 24), nextStray_});
        nextStray_ += NextInterval();
    }
    return due;
}

bool LineNoise::TakeEnd(double now)
{
    if (!end_ || now < *end_)
        return false;
    end_.reset();
    return true;
}

std::optional<double> LineNoise::NextEvent() const
{
    if (!end_)
        return std::nullopt;
    return std::min(nextStray_, *end_);
}

double LineNoise::NextInterval()
{
    return std::uniform_real_distribution<double>(ShortestGap, LongestGap)(random_);
}
