/*
 * Keeps two queues of timed bytes, one for each direction of the line. Received stamps incoming
 * bytes and TakeArrived releases them; Send and the two inserts fill out_, which stays sorted by
 * due time. A writer peeks at what is due, writes it and then calls Consume with the number
 * written, since peeking removes nothing. Times are in seconds and must come from one clock.
 */
#include "sim/paced_line.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// A client that sends and never reads must not make the queue grow forever.
constexpr size_t MaxQueuedOutput = 65536;

} // namespace

PacedLine::PacedLine(bool pacing, std::optional<size_t> chunkBytes, DeliveryGrid grid)
    : pacing_(pacing), grid_(grid), group_(chunkBytes.value_or(FifoGroup)),
      writeLimit_(chunkBytes.value_or(std::numeric_limits<size_t>::max()))
{
}

void PacedLine::Received(const uint8_t* data, size_t n, double now)
{
    for (size_t i = 0; i < n; ++i) {
        // Two bytes read together at 0 on an idle line arrive after about 1.04 and 2.08 ms; after
        // a silence `now` is the later time and counting starts afresh.
        const double at = pacing_ ? std::max(now, lastIn_) + ByteTime : now;
        lastIn_ = at;
        in_.push_back({data[i], now, at});
    }
}

std::vector<PacedLine::Arrived> PacedLine::TakeArrived(double now)
{
    std::vector<Arrived> bytes;
    while (!in_.empty() && in_.front().at <= now) {
        bytes.push_back({in_.front().value, in_.front().readAt, in_.front().at});
        in_.pop_front();
    }
    return bytes;
}

PacedLine::Span PacedLine::Send(const std::vector<LinePiece>& pieces, double start, double notBefore)
{
    // Starting from lastOut_ keeps replies from overlapping and out_ in order.
    double t = std::max(start, lastOut_);
    std::optional<double> first;
    for (const LinePiece& piece : pieces) {
        t += piece.gapBefore;
        // Every byte of a group gets the time of its last one: with groups of 8, ten bytes
        // starting at 0 fall due at about 8.33 ms (eight) and 10.42 ms (two). A group never spans
        // two pieces, and gaps count even without pacing.
        for (size_t from = 0; from < piece.bytes.size(); from += group_) {
            const size_t end = std::min(piece.bytes.size(), from + group_);
            if (pacing_)
                t += ByteTime * static_cast<double>(end - from);
            t = std::max(t, notBefore);
            first = first.value_or(t);
            for (size_t i = from; i < end; ++i)
                Queue(piece.bytes[i], t);
        }
    }
    lastOut_ = t;
    return {first.value_or(t), t};
}

void PacedLine::Queue(const LineByte& byte, double at)
{
    // A byte dropped here has still moved the line's time on in Send, and it is not counted as a
    // queued reply byte.
    if (out_.size() >= MaxQueuedOutput)
        return;
    out_.push_back({byte.value, at, byte.traffic});
    queuedReplyBytes_ += byte.traffic == LineTraffic::Reply ? 1 : 0;
}

void PacedLine::InsertStray(uint8_t value, double at)
{
    Insert({value, at, LineTraffic::Unasked});
}

void PacedLine::InsertApart(const LineByte& byte, double at)
{
    // Insert does not raise queuedReplyBytes_, so the byte must not be marked Reply: Consume would
    // count it down.
    Insert({byte.value, at, byte.traffic, true});
    lastOut_ = std::max(lastOut_, at);
}

// A byte apart goes ahead of the bytes due at the same moment: one placed
// before a reply must not come behind it.
void PacedLine::Insert(const TimedByte& byte)
{
    if (out_.size() >= MaxQueuedOutput)
        return;
    const auto place = byte.ownWrite
        ? std::lower_bound(out_.begin(), out_.end(), byte.at, [](const TimedByte& b, double t) { return b.at < t; })
        : std::upper_bound(out_.begin(), out_.end(), byte.at, [](double t, const TimedByte& b) { return t < b.at; });
    // A plain stray byte goes behind those due at the same moment; either way the queue stays
    // sorted.
    out_.insert(place, byte);
}

std::vector<uint8_t> PacedLine::PeekDue(double now) const
{
    std::vector<uint8_t> values;
    for (const LineByte& byte : PeekDueBytes(now))
        values.push_back(byte.value);
    return values;
}

std::vector<LineByte> PacedLine::PeekDueBytes(double now) const
{
    std::vector<LineByte> bytes;
    for (const TimedByte& b : out_) {
        // A byte with a write of its own ends the batch before it and, when first, is the whole
        // batch: a, b, S, c all due go out as "ab", "S", "c", with a Consume after each.
        if (grid_.NextTick(b.at) > now || bytes.size() == writeLimit_ || (b.ownWrite && !bytes.empty()))
            break;
        bytes.push_back({b.value, b.traffic});
        if (b.ownWrite)
            break;
    }
    return bytes;
}

void PacedLine::Consume(size_t n, double now)
{
    // After a partial write the unwritten bytes stay in front and are peeked again.
    n = std::min(n, out_.size());
    for (size_t i = 0; i < n; ++i) {
        if (out_.front().traffic == LineTraffic::Reply) {
            --queuedReplyBytes_;
            lastReplyWritten_ = now;
        }
        if (out_.front().traffic == LineTraffic::MarkedStray)
            markedStrayWritten_ = now;
        out_.pop_front();
    }
}

std::optional<double> PacedLine::TakeMarkedStrayWritten()
{
    // The exchange empties the field, so one written byte is reported once.
    return std::exchange(markedStrayWritten_, std::nullopt);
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
    // The front byte is the earliest, and PeekDueBytes holds it until this same tick, so waking at
    // this time finds it due.
    return grid_.NextTick(out_.front().at);
}
