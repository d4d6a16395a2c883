#pragma once
#include <cstdint>

// The one account of the serial line and the reply on it: what is awaited
// and since when, how many bytes of it came, whether it was spoiled, whether
// the line is in step, and how late this device answers. The poll cycle and
// the blocking requests both report to it in the same words.
//
// A reply is only "the next n bytes after the request", so stray bytes
// (noise, a loose connector) can complete a reply early, and the rest of the
// real one then lands in the next reply; from there on every reply would be
// spliced from two. The ledger spots the signs of that and holds the next
// request back until the line has been quiet for longer than this device
// ever pauses inside a reply, the only sure boundary between replies:
// - a byte that arrives sooner after a request than the request itself
//   needs on the line cannot be its reply: it is not counted, and the
//   awaited reply is spoiled (the reply taken before may have been cut short);
// - a reply that has more bytes than its length when it is judged;
// - bytes while no reply is awaited;
// - a reply the caller found wrong (a block whose sum does not match).
// On a clean line none of these happens, and nothing waits.
//
// Times are nanoseconds of a monotonic clock, passed in by the caller.
class TLineLedger {
public:
    // 10 bits (start, 8 data, stop) at 9600 baud.
    static constexpr std::int64_t ByteTimeNs = 1041667;
    // The least quiet that ends a reply: longer than the pauses of a prompt
    // device (a UART hands bytes on in FIFO groups, 8 bytes are 8.3 ms; a USB
    // adapter holds them for its latency timer, 16 ms by default).
    static constexpr std::int64_t MinQuietGapNs = 20000000;
    // What the quiet wait adds to the longest silence seen inside a reply,
    // for the jitter of a late device: a quarter of it and this much.
    static constexpr std::int64_t QuietMarginNs = 10000000;
    // A device that pauses inside its replies for longer than the least quiet
    // gap can hide a splice: when a stray byte came in a reply just before
    // such a pause, the reply looks complete before the pause, and the next
    // request goes out while the device still has a byte to send; nothing
    // comes early or extra from then on. For such a device a request waits
    // for a quiet gap at least this often, which ends any splice.
    static constexpr std::int64_t QuietCheckEveryNs = 500000000;

    enum class TReply {
        Awaited,   // not all of it has come yet
        Complete,  // exactly its length, nothing against it
        Untrusted, // spoiled, or more bytes than its length: not to be used
    };

    // A new connection: nothing known against the line, nothing learned of
    // the device. The quiet wait never exceeds `replyTimeoutMs`.
    void Reset(int replyTimeoutMs);

    // --- what the callers report, in order of events -----------------------
    void RequestSent(int requestBytes, std::int64_t nowNs);
    // A chunk of `count` bytes came; returns whether they count towards the
    // awaited reply (false: they came too soon to be its answer).
    bool BytesArrived(int count, std::int64_t nowNs);
    TReply Judge(int received, int length) const;
    // The caller takes a complete reply. Returns whether the line has shown
    // nothing against the reply taken before this one since it was taken:
    // only then does that one count as a good reply.
    bool ReplyTaken();
    // The caller throws away an untrusted reply (and so doubts the one
    // taken before it, which may have been cut short).
    void ReplyDropped();
    // The caller gave up waiting for the reply.
    void ReplyAbandoned();
    // The caller found the reply it took wrong.
    void ReplyFoundWrong();

    // --- the line -------------------------------------------------------------
    bool Awaiting() const { return awaiting_; }
    bool Spoiled() const { return spoiled_; }
    bool InStep() const { return inStep_; }
    // Whether nothing has come against the line since the last reply was
    // taken (true before any was).
    bool LastTakeStands() const { return lastTakeStands_; }
    // Whether a request may go out: at once while in step (unless a pausing
    // device is due for its quiet check), else only once the line has been
    // quiet for QuietGapNs().
    bool ReadyToSend(std::int64_t nowNs) const;
    // From when on the line counts as quiet: a quiet gap after the last byte
    // or the end of the last request, whichever came later (a late device's
    // reply may still be on its way after a silent start).
    std::int64_t QuietFromNs() const;
    // How long the line must stay silent before no reply can still be on its
    // way: the longest silence seen inside a good reply on this connection
    // (before its first byte, past the request's own line time, or between
    // two of its bytes, past their line time), with a margin; never less than
    // MinQuietGapNs, never more than the reply time-out.
    std::int64_t QuietGapNs() const;
    // Whether this device has paused inside a good reply (between two of its
    // bytes) for longer than the least quiet gap.
    bool PausesInsideReplies() const { return longestPauseNs_ > MinQuietGapNs; }

    // --- sequences of blocking requests ---------------------------------------
    // The next request starts a sequence: from it on, anything against the
    // line marks the sequence.
    void BeginSequence();
    bool SequenceInStep() const { return sequenceInStep_; }

private:
    void PutOutOfStep();

    std::int64_t maxQuietGapNs_ = MinQuietGapNs;
    bool inStep_ = true;
    bool awaiting_ = false;
    bool spoiled_ = false;
    bool sentOnce_ = false;
    bool lastTakeStands_ = true;
    bool sequenceStarting_ = false;
    bool sequenceInStep_ = true;
    std::int64_t sentNs_ = 0;
    std::int64_t requestLineNs_ = 0;
    std::int64_t lastByteNs_ = 0;
    bool anyByte_ = false;
    int replyBytes_ = 0;
    std::int64_t replyLatencyNs_ = 0;
    std::int64_t replyPauseNs_ = 0;
    std::int64_t longestLatencyNs_ = 0;
    std::int64_t longestPauseNs_ = 0;
    std::int64_t lastQuietSendNs_ = 0;
};
