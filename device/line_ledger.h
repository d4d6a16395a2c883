#pragma once
#include <cstdint>

// Keeps the unframed protocol in step with the line. A reply is only "the
// next n bytes after the send", so stray bytes (noise, a loose connector)
// can complete a reply early, and the rest of the real one then lands in the
// next reply; from there on every reply would be spliced from two. The watch
// spots the signs of that and holds the next request back until the line has
// been quiet, the only sure boundary between replies:
// - a byte that arrives sooner after a send than the request itself needs on
//   the line cannot be its reply: it is not counted, and the awaited reply is
//   spoiled (the reply taken before the send may have been cut short, too);
// - more bytes than the reply's length, or bytes while no reply is awaited;
// - whatever the caller reports (a block whose sum is wrong).
// On a clean line none of these happens, and nothing waits.
// Times are nanoseconds of a monotonic clock, passed in by the caller.
class TLineWatch {
public:
    // 10 bits (start, 8 data, stop) at 9600 baud.
    static constexpr std::int64_t ByteTimeNs = 1041667;
    // Longer than any pause inside one reply: a UART hands bytes on in FIFO
    // groups (8 bytes are 8.3 ms), a USB adapter holds them for its latency
    // timer (up to 16 ms).
    static constexpr std::int64_t QuietGapNs = 20000000;

    // A new line: nothing known against it.
    void Reset();

    void Sent(int count, std::int64_t nowNs);
    // A chunk of bytes came; returns whether its bytes count towards the
    // awaited reply.
    bool Arrived(std::int64_t nowNs);
    // The caller took a reply of `length` bytes, `received` having come.
    void ReplyTaken(int received, int length);
    // The caller gave up waiting for the reply.
    void ReplyAbandoned();
    // The caller found a reply that cannot be right.
    void MarkOutOfStep();

    // Bytes of an earlier reply came after the last send.
    bool Spoiled() const { return spoiled_; }
    bool InStep() const { return inStep_; }
    // Whether a request may go out: at once while in step, else only once
    // nothing has come for QuietGapNs.
    bool ReadyToSend(std::int64_t nowNs) const;
    // From when on the line counts as quiet.
    std::int64_t QuietFromNs() const { return lastByteNs_ + QuietGapNs; }

private:
    bool inStep_ = true;
    bool awaiting_ = false;
    bool spoiled_ = false;
    bool sentOnce_ = false;
    std::int64_t sentNs_ = 0;
    std::int64_t requestLineNs_ = 0;
    std::int64_t lastByteNs_ = -QuietGapNs;
};
