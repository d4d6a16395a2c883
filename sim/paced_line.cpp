/*
 * Keeps one queue of time-stamped bytes per direction and never waits or does I/O itself. The
 * caller passes the clock in, learns from NextArrival and NextDeparture when to come back, then
 * collects input with TakeArrived, or writes what PeekDue returns and reports it with Consume.
 * lastIn_ and lastOut_ carry over from call to call how long the line is taken.
 */
#include "sim/paced_line.h"

#include <algorithm>
#include <limits>

namespace {

// A client that sends and never reads must not make the queue grow forever.
constexpr size_t MaxQueuedOutput = 65536;

} // namespace

PacedLine::PacedLine(bool pacing, std::optional<size_t> chunkBytes)
    : pacing_(pacing), group_(chunkBytes.value_or(FifoGroup)),
      writeLimit_(chunkBytes.value_or(std::numeric_limits<size_t>::max()))
{
}

void PacedLine::Received(const uint8_t* data, size_t n, double now)
{
    for (size_t i = 0; i < n; ++i) {
        // Three bytes read together on an idle line arrive one, two and three byte times after
        // now.
        const double at = pacing_ ? std::max(now, lastIn_) + ByteTime : now;
        lastIn_ = at;
        in_.push_back({data[i], now, at});
    }
}

std::vector<PacedLine::Arrived> PacedLine::TakeArrived(double now)
{
    std::vector<Arrived> bytes;
    while (!in_.empty() && in_.front().at <= now) {
        bytes.push_back({in_.front().value, in_.front().readAt});
        in_.pop_front();
    }
    return bytes;
}

void PacedLine::Send(const std::vector<std::vector<uint8_t>>& pieces, double now, Traffic traffic, double notBefore)
{
    double t = std::max(now, lastOut_);
    bool first = true;
    for (const auto& piece : pieces) {
        if (!first)
            t += PieceGap;
        first = false;
        for (size_t start = 0; start < piece.size(); start += group_) {
            const size_t end = std::min(piece.size(), start + group_);
            // The bytes of a group share one due time: with groups of 8, a piece of 10 bytes falls
            // due after 8 and after 10 byte times.
            if (pacing_)
                t += ByteTime * static_cast<double>(end - start);
            t = std::max(t, notBefore);
            for (size_t i = start; i < end && out_.size() < MaxQueuedOutput; ++i) {
                out_.push_back({piece[i], t, traffic});
                queuedReplyBytes_ += traffic == Traffic::Reply ? 1 : 0;
            }
        }
    }
    lastOut_ = t;
}

void PacedLine::InsertStray(uint8_t value, double at)
{
    if (out_.size() >= MaxQueuedOutput)
        return;
    // The stray goes behind bytes due at the same moment. lastOut_ stays as it is, so noise does
    // not delay later replies.
    const auto later = std::upper_bound(out_.begin(), out_.end(), at,
                                        [](double t, const TimedByte& b) { return t < b.at; });
    out_.insert(later, {value, at, Traffic::Unasked});
}

std::vector<uint8_t> PacedLine::PeekDue(double now) const
{
    std::vector<uint8_t> bytes;
    for (const TimedByte& b : out_) {
        // Nothing is removed here, so bytes that a short write leaves over are offered again.
        if (b.at > now || bytes.size() == writeLimit_)
            break;
        bytes.push_back(b.value);
    }
    return bytes;
}

void PacedLine::Consume(size_t n, double now)
{
    n = std::min(n, out_.size());
    for (size_t i = 0; i < n; ++i) {
        // Must mirror the counting in Send, since ReplyGoingOutAt relies on it.
        if (out_.front().traffic == Traffic::Reply) {
            --queuedReplyBytes_;
            lastReplyWritten_ = now;
        }
        out_.pop_front();
    }
}

std::optional<double> PacedLine::NextArrival() const
{
    if (in_.empty())
        return std::nullopt;
    return in_.front().at;
}

std::optional<double> PacedLine::NextDeparture() const
{
    if (out_.empty())
        return std::nullopt;
    return out_.front().at;
}
