#pragma once
#include <climits>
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
// ever waits before or inside a reply, the only sure boundary between
// replies. Each of these signs also doubts the reply taken before it, which
// may have been cut short or be the stray's own:
// - a byte that arrives sooner after a request than the request itself
//   needs on the line cannot be its reply: it is not counted, and the
//   awaited reply is spoiled;
// - a reply that has more bytes than its length when it is judged;
// - bytes while no reply is awaited (after a take, or after a wait gave up);
// - a reply the caller found wrong (a block whose sum does not match).
// On a clean line none of these happens, and nothing waits.
//
// What a reply shows of the device (how late it began, how long it paused)
// is believed only once the reply has proven good: a stray byte in front of
// a reply makes it look as if the device had paused. A lesson that would
// change how the line is handled waits for a quiet gap with nothing against
// the reply before it is learned; the next request waits for that gap too.
// So does a reply that began sooner than this late device ever began one,
// by more than a request's line time: were it a stray byte, the device's
// own reply would come only after the next request had crossed the line,
// and a device that loses what comes while it answers would even leave the
// count of replies right.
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
    // What the quiet wait adds to the longest silence learned, for the
    // jitter of a late device: a quarter of it and this much.
    static constexpr std::int64_t QuietMarginNs = 10000000;
    // Before a reply of this device has proven good (a new connection, a
    // device that was just reset and starts up again) nothing is known of how
    // late it answers; the quiet gap then covers replies that begin this late.
    static constexpr std::int64_t UnlearnedLatencyNs = 150000000;
    // A device that answers late, or pauses inside its replies, can hide a
    // splice: the rest of a reply cut short by a stray byte comes only after
    // the next request has crossed the line, so nothing comes early or extra
    // from then on. For such a device a request waits for a quiet gap at
    // least this often, which ends any splice.
    static constexpr std::int64_t QuietCheckEveryNs = 500000000;

    enum class TReply {
        Awaited,   // not all of it has come yet
        Complete,  // exactly its length, nothing against it
        Untrusted, // spoiled, or more bytes than its length: not to be used
    };

    // A new connection: nothing known against the line, nothing learned of
    // the device. The quiet wait is at most the reply time-out, or the
    // least quiet gap when that is longer.
    void Reset(int replyTimeoutMs);
    // The device was reset: while it starts up, its first replies may be
    // later than anything learned of it before.
    void DeviceRestarted();

    // --- what the callers report, in order of events -----------------------
    void RequestSent(int requestBytes, std::int64_t nowNs);
    // A chunk of `count` bytes came; returns whether they count towards the
    // awaited reply (false: they came too soon to be its answer).
    bool BytesArrived(int count, std::int64_t nowNs);
    TReply Judge(int received, int length) const;
    // The caller takes a complete reply.
    void ReplyTaken();
    // The caller throws away an untrusted reply (and so doubts the one
    // taken before it, which may have been cut short).
    void ReplyDropped();
    // The caller gave up waiting for the reply.
    void ReplyAbandoned();
    // The caller found the reply it took wrong.
    void ReplyFoundWrong();
    // A wait saw the line quiet up to `nowNs`: a reply taken before with
    // nothing against it has proven good.
    void QuietObserved(std::int64_t nowNs);

    // --- the line -------------------------------------------------------------
    bool Awaiting() const { return awaiting_; }
    bool Spoiled() const { return spoiled_; }
    bool InStep() const { return inStep_; }
    // Whether the last reply awaited was thrown away as untrusted (rather
    // than taken, or given up for want of an answer).
    bool LastReplyDropped() const { return lastDropped_; }
    // Whether nothing has come against the line since the last reply was
    // taken (true before any was): only then does that reply count as good.
    bool LastTakeStands() const { return lastTakeStands_; }
    // Whether a request may go out: at once while in step (unless a lesson
    // waits for its proof or a quiet check is due), else only once the line
    // has been quiet for QuietGapNs().
    bool ReadyToSend(std::int64_t nowNs) const;
    // From when on the line counts as quiet: a quiet gap after the last byte
    // or the end of the last request, whichever came later (a late device's
    // reply may still be on its way after a silent start).
    std::int64_t QuietFromNs() const;
    // How long the line must stay silent before no reply can still be on its
    // way: the longest silence learned of this device (before a reply's
    // first byte, past the request's own line time, or between two of its
    // bytes, past their line time), and of the reply whose lesson waits for
    // its proof, with a margin; never less than MinQuietGapNs, nor than the
    // unlearned device's lateness, never more than the reply time-out.
    std::int64_t QuietGapNs() const;
    // Whether this device answers late or pauses inside its replies for
    // longer than a byte's line time, so that a splice could hide.
    bool NeedsQuietChecks() const { return NeedsQuietChecks(learned_); }

    // --- sequences of blocking requests ---------------------------------------
    // The next request starts a sequence: from it on, anything against the
    // line marks the sequence.
    void BeginSequence();
    bool SequenceInStep() const { return sequenceInStep_; }

private:
    // How late a device was seen to be: before the first byte of a reply
    // (at the latest and at the soonest) and between two of its bytes, beyond
    // their line time.
    struct TLateness {
        static constexpr std::int64_t NoneSeen = INT64_MAX;
        std::int64_t latencyNs = 0;
        std::int64_t pauseNs = 0;
        std::int64_t soonestNs = NoneSeen;
        std::int64_t Longest() const { return latencyNs > pauseNs ? latencyNs : pauseNs; }
        TLateness With(const TLateness& other) const;
    };

    void PutOutOfStep();
    bool LessonWaitsForProof() const;
    void Learn();
    std::int64_t GapFor(const TLateness& lateness) const;
    static bool NeedsQuietChecks(const TLateness& lateness) { return lateness.Longest() > ByteTimeNs; }
    bool SoonerThanEver(const TLateness& lesson) const;
    TLateness WithLesson() const;

    std::int64_t maxQuietGapNs_ = MinQuietGapNs;
    bool inStep_ = true;
    bool awaiting_ = false;
    bool spoiled_ = false;
    bool lastDropped_ = false;
    bool sentOnce_ = false;
    bool lastTakeStands_ = true;
    bool sequenceStarting_ = false;
    bool sequenceInStep_ = true;
    std::int64_t sentNs_ = 0;
    std::int64_t requestLineNs_ = 0;
    std::int64_t lastByteNs_ = 0;
    bool anyByte_ = false;
    int replyBytes_ = 0;
    TLateness reply_;     // of the reply now arriving
    TLateness lesson_;    // of the reply taken last, while it waits for its proof
    bool lessonPending_ = false;
    TLateness learned_;   // of the good replies since the connection began
    bool unlearned_ = true;
    std::int64_t lastQuietSendNs_ = 0;
};
