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
    if (ReadyToSend(nowNs))
        inStep_ = true;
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
    replySilenceNs_ = 0;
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
    const std::int64_t silentFrom = replyBytes_ == 0 ? sentNs_ + requestLineNs_ : previousByteNs;
    const std::int64_t silence = nowNs - static_cast<std::int64_t>(count) * ByteTimeNs - silentFrom;
    replySilenceNs_ = std::max(replySilenceNs_, silence);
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
    longestSilenceNs_ = std::max(longestSilenceNs_, replySilenceNs_);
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
    return inStep_ || nowNs >= QuietFromNs();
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
    const std::int64_t learned = longestSilenceNs_ + longestSilenceNs_ / 4 + QuietMarginNs;
    return std::min(maxQuietGapNs_, std::max(MinQuietGapNs, learned));
}

void TLineLedger::BeginSequence()
{
    sequenceStarting_ = true;
    sequenceInStep_ = true;
}
