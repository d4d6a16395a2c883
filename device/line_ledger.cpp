#include "device/line_ledger.h"

#include <algorithm>

void TLineLedger::Reset(int replyTimeoutMs)
{
    *this = TLineLedger();
    maxQuietGapNs_ = std::max<std::int64_t>(MinQuietGapNs, static_cast<std::int64_t>(replyTimeoutMs) * 1000000);
}

void TLineLedger::RequestSent(int requestBytes, std::int64_t nowNs)
{
    // A request that goes out on a quiet line starts clean: whatever was
    // still on its way has come and been dropped by the send.
    if (nowNs >= QuietFromNs()) {
        inStep_ = true;
        lastQuietSendNs_ = nowNs;
    }
    if (sequenceStarting_) {
        sequenceInStep_ = inStep_;
        sequenceStarting_ = false;
    } else if (!inStep_) {
        sequenceInStep_ = false;
    }
    awaiting_ = true;
    spoiled_ = false;
    sentOnce_ = true;
    sentNs_ = nowNs;
    requestLineNs_ = static_cast<std::int64_t>(requestBytes) * ByteTimeNs;
    replyBytes_ = 0;
    replyLatencyNs_ = 0;
    replyPauseNs_ = 0;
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
        replyLatencyNs_ = nowNs - chunkLineNs - (sentNs_ + requestLineNs_);
    else
        replyPauseNs_ = std::max(replyPauseNs_, nowNs - chunkLineNs - previousByteNs);
    replyBytes_ += count;
    return true;
}

TLineLedger::TReply TLineLedger::Judge(int received, int length) const
{
    if (spoiled_ || received > length)
        return TReply::Untrusted;
    return received == length ? TReply::Complete : TReply::Awaited;
}

bool TLineLedger::ReplyTaken()
{
    awaiting_ = false;
    // Only a good reply teaches how late this device may be: a stray byte
    // in a reply that was then dropped says nothing about the device.
    longestLatencyNs_ = std::max(longestLatencyNs_, replyLatencyNs_);
    longestPauseNs_ = std::max(longestPauseNs_, replyPauseNs_);
    const bool previousStands = lastTakeStands_ && inStep_;
    lastTakeStands_ = inStep_;
    return previousStands;
}

void TLineLedger::ReplyDropped()
{
    awaiting_ = false;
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

// Whatever puts the line out of step also casts doubt on the reply taken
// last: it may have been cut short, or be the stray's.
void TLineLedger::PutOutOfStep()
{
    inStep_ = false;
    lastTakeStands_ = false;
    sequenceInStep_ = false;
}

bool TLineLedger::ReadyToSend(std::int64_t nowNs) const
{
    if (nowNs >= QuietFromNs())
        return true;
    const bool quietCheckDue = PausesInsideReplies() && nowNs - lastQuietSendNs_ >= QuietCheckEveryNs;
    return inStep_ && !quietCheckDue;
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
    const std::int64_t longest = std::max(longestLatencyNs_, longestPauseNs_);
    const std::int64_t learned = longest + longest / 4 + QuietMarginNs;
    return std::min(maxQuietGapNs_, std::max(MinQuietGapNs, learned));
}

void TLineLedger::BeginSequence()
{
    sequenceStarting_ = true;
    sequenceInStep_ = true;
}
