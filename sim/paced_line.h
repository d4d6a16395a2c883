#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "sim/delivery_grid.h"
#include "sim/line_piece.h"
#include "sim/line_timing.h"

// Models the timing of a 9600 baud 8N1 line in both directions. An incoming
// byte counts as arrived one byte time after it was read or after the byte
// before it arrived, whichever is later; outgoing bytes leave one byte time
// apart. The receiving end sees them the way a UART with a receive FIFO hands
// them on: in groups of up to FifoGroup bytes (or of the chunk size asked
// for), each group once its last byte is through, the rest of a reply as soon
// as it is complete. Without pacing every byte arrives and leaves at once.
// Behind an adapter with a latency timer the program gets the bytes that
// have come through only at the timer's ticks.
class PacedLine {
public:
    static constexpr double ByteTime = LineTiming::ByteSeconds;
    static constexpr size_t FifoGroup = 8;

    // `chunkBytes` also limits what one write may carry (WriteLimit()).
    PacedLine(bool pacing, std::optional<size_t> chunkBytes, DeliveryGrid grid = DeliveryGrid(std::nullopt));

    // An incoming byte that has come through, with the time it was read and
    // the time it came through.
    struct Arrived {
        uint8_t value;
        double readAt;
        double arrivedAt;
    };

    void Received(const uint8_t* data, size_t n, double now);
    std::vector<Arrived> TakeArrived(double now);
    // Bytes read but not yet arrived; the reader stops reading while many
    // are queued, so the client feels the line's speed.
    size_t PendingInput() const { return in_.size(); }

    // When the first and the last of the bytes sent fall due (before any
    // latency timer holds them).
    struct Span {
        double first;
        double last;
    };

    // Queues the pieces of one reply (or of unasked bytes) behind what is
    // already queued, starting no sooner than `start`, none of its bytes due
    // before `notBefore`.
    Span Send(const std::vector<LinePiece>& pieces, double start, double notBefore = 0);
    // The bytes due by `now`, at most WriteLimit() of them: one write's worth.
    std::vector<uint8_t> PeekDue(double now) const;
    // The same bytes with whom each is for.
    std::vector<LineByte> PeekDueBytes(double now) const;
    // Puts one byte on the line at `at`, between whatever goes out before and
    // after it, as noise on a wire does; the bytes around it keep their times.
    void InsertStray(uint8_t value, double at);
    // The same for a byte that goes in a write of its own, ahead of any due
    // at the same moment; nothing sent later goes before it.
    void InsertApart(const LineByte& byte, double at);
    size_t WriteLimit() const { return writeLimit_; }
    // The first n bytes have been written (or lost) at `now`.
    void Consume(size_t n, double now);
    // Whether a reply was still going out at `t`: some of its bytes are
    // still queued, or the last of them was written after `t`.
    bool ReplyGoingOutAt(double t) const { return queuedReplyBytes_ > 0 || lastReplyWritten_ > t; }
    // When the marked stray byte was written, once.
    std::optional<double> TakeMarkedStrayWritten();

    // When the next incoming byte arrives, and when the next outgoing one
    // falls due (at the grid's tick).
    std::optional<double> NextArrival() const;
    std::optional<double> NextDeparture() const;

private:
    struct TimedByte {
        uint8_t value;
        double at;
        LineTraffic traffic;
        bool ownWrite = false;
    };
    struct IncomingByte {
        uint8_t value;
        double readAt;
        double at;
    };

    void Queue(const LineByte& byte, double at);
    void Insert(const TimedByte& byte);

    bool pacing_;
    DeliveryGrid grid_;
    size_t group_;
    size_t writeLimit_;
    std::deque<IncomingByte> in_;
    std::deque<TimedByte> out_;
    double lastIn_ = 0;
    double lastOut_ = 0;
    size_t queuedReplyBytes_ = 0;
    double lastReplyWritten_ = 0;
    std::optional<double> markedStrayWritten_;
};
