/*
 * Measures the longest pause between timer ticks: Start() clears the record, and each tick folds
 * the restarted clock's reading into the maximum.
 */
#include "heartbeat.h"

#include <algorithm>

namespace {
constexpr int TickMs = 50;
}

Heartbeat::Heartbeat()
{
    timer_.setInterval(TickMs);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
}

void Heartbeat::Start()
{
    longest_ = 0;
    ticks_ = 0;
    sinceLast_.start();
    timer_.start();
}

void Heartbeat::Stop()
{
    if (!timer_.isActive())
        return;
    // Counts the gap still open, which no later timeout will close.
    Tick();
    timer_.stop();
}

qint64 Heartbeat::LongestGapMs() const
{
    return timer_.isActive() ? std::max(longest_, sinceLast_.elapsed()) : longest_;
}

void Heartbeat::Tick()
{
    longest_ = std::max(longest_, sinceLast_.restart());
    ++ticks_;
}
