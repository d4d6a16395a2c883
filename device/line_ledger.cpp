#include "device/line_ledger.h"

#include <algorithm>

void TLineLedger::Reset(int replyTimeoutMs)
{
    *this = TLineLedger();
    maxQuietGapNs_ = std::max<std::int64_t>(MinQuietGapNs, static_cast<std::int64_t>(replyTimeoutMs) * 1000000);
}

void TLineLedger::DeviceRestarted()
{
    unlearned_ = true;
    lessonPending_ = false;
    // A device starting up may answer sooner or later than it did before.
    learned_.soonestNs = TLateness::NoneSeen;
}

void TLineLedger::RequestSent(int requestBytes, std::int64_t nowNs)
{
    // A request that goes out on a quiet line starts clean: whatever was
    // still on its way has come and been dropped by the send, and the reply
    // taken before has shown itself whole.
    if (nowNs >= QuietFromNs()) {
        QuietObserved(nowNs);
        inStep_ = true;
        lastQuietSendNs_ = nowNs;
    }
    if (sequenceStarting_) {
        sequenceInStep_ = inStep_;
        sequenceStarting_ = false;
    }
    awaiting_ = true;
    spoiled_ = false;
    lastDropped_ = false;
    sentOnce_ = true;
    sentNs_ = nowNs;
    requestLineNs_ = static_cast<std::int64_t>(requestBytes) * ByteTimeNs;
    replyBytes_ = 0;
    reply_ = TLateness();
}

bool TLineLedger::BytesArrived(int count, std::int64_t nowNs)
{
    const std::int64_t previousByteNs = lastByteNs_;
    lastByteNs_ = nowNs;
    anyByte_ = true;
    if (sentOnce_ && nowNs - sentNs_ < requestLineNs_) {
        // The device cannot have heard the request yet.
        spoiled_ = true;
        PutOutOfStep();
        return false;
    }
    if (!awaiting_) {
        PutOutOfStep();
        return true;
    }
    // How long the line was silent before this chunk: its bytes took their
    // own line time, and the first of a reply cannot come before the request
    // has crossed the line.
    const std::int64_t chunkLineNs = static_cast<std::int64_t>(count) * ByteTimeNs;
    if (replyBytes_ == 0)
        reply_.latencyNs = reply_.soonestNs = nowNs - chunkLineNs - (sentNs_ + requestLineNs_);
    else
        reply_.pauseNs = std::max(reply_.pauseNs, nowNs - chunkLineNs - previousByteNs);
    replyBytes_ += count;
    return true;
}

TLineLedger::TReply TLineLedger::Judge(int received, int length) const
{
    if (spoiled_ || received > length)
        return TReply::Untrusted;
    return received == length ? TReply::Complete : TReply::Awaited;
}

void TLineLedger::ReplyTaken()
{
    awaiting_ = false;
    lastTakeStands_ = true;
    // A lesson not yet proven stays until it is: the line handles the
    // device by the larger of the two meanwhile.
    lesson_ = lessonPending_ ? lesson_.With(reply_) : reply_;
    lessonPending_ = true;
    // What changes nothing about how the line is handled needs no proof.
    if (!LessonWaitsForProof())
        Learn();
}

void TLineLedger::ReplyDropped()
{
    awaiting_ = false;
    lastDropped_ = true;
    PutOutOfStep();
}

void TLineLedger::ReplyAbandoned()
{
    awaiting_ = false;
}

void TLineLedger::ReplyFoundWrong()
{
    PutOutOfStep();
}

void TLineLedger::QuietObserved(std::int64_t nowNs)
{
    if (nowNs >= QuietFromNs() && lessonPending_ && lastTakeStands_)
        Learn();
}

// Whatever puts the line out of step also casts doubt on the reply taken
// last: it may have been cut short, or be the stray's; what it seemed to
// show of the device is forgotten.
void TLineLedger::PutOutOfStep()
{
    inStep_ = false;
    lastTakeStands_ = false;
    sequenceInStep_ = false;
    lessonPending_ = false;
}

bool TLineLedger::LessonWaitsForProof() const
{
    if (!lessonPending_)
        return false;
    const TLateness with = WithLesson();
    return unlearned_ || GapFor(with) > GapFor(learned_) || NeedsQuietChecks(with) != NeedsQuietChecks(learned_)
           || SoonerThanEver(lesson_);
}

bool TLineLedger::SoonerThanEver(const TLateness& lesson) const
{
    constexpr std::int64_t RequestLineNs = 2 * ByteTimeNs;
    return learned_.soonestNs != TLateness::NoneSeen && lesson.soonestNs != TLateness::NoneSeen
           && lesson.soonestNs + RequestLineNs < learned_.soonestNs;
}

void TLineLedger::Learn()
{
    learned_ = WithLesson();
    lessonPending_ = false;
    unlearned_ = false;
}

TLineLedger::TLateness TLineLedger::WithLesson() const
{
    return lessonPending_ ? learned_.With(lesson_) : learned_;
}

TLineLedger::TLateness TLineLedger::TLateness::With(const TLateness& other) const
{
    return {std::max(latencyNs, other.latencyNs), std::max(pauseNs, other.pauseNs),
            std::min(soonestNs, other.soonestNs)};
}

std::int64_t TLineLedger::GapFor(const TLateness& lateness) const
{
    const std::int64_t longest = lateness.Longest();
    const std::int64_t learned = longest + longest / 4 + QuietMarginNs;
    return std::min(maxQuietGapNs_, std::max(MinQuietGapNs, learned));
}

bool TLineLedger::ReadyToSend(std::int64_t nowNs) const
{
    if (nowNs >= QuietFromNs())
        return true;
    const bool quietCheckDue = NeedsQuietChecks() && nowNs - lastQuietSendNs_ >= QuietCheckEveryNs;
    return inStep_ && !LessonWaitsForProof() && !quietCheckDue;
}

std::int64_t TLineLedger::QuietFromNs() const
{
    if (!sentOnce_ && !anyByte_)
        return 0;
    const std::int64_t requestEndNs = sentOnce_ ? sentNs_ + requestLineNs_ : 0;
    const std::int64_t lastNs = anyByte_ ? std::max(lastByteNs_, requestEndNs) : requestEndNs;
    return lastNs + QuietGapNs();
}

std::int64_t TLineLedger::QuietGapNs() const
{
    const std::int64_t gap = GapFor(WithLesson());
    if (!unlearned_)
        return gap;
    return std::min(maxQuietGapNs_, std::max(gap, UnlearnedLatencyNs + QuietMarginNs));
}

void TLineLedger::BeginSequence()
{
    sequenceStarting_ = true;
    sequenceInStep_ = true;
}
