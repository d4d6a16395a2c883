#include "device/line_watch.h"

void TLineWatch::Reset()
{
    *this = TLineWatch();
}

void TLineWatch::Sent(int count, std::int64_t nowNs)
{
    // A request that goes out on a quiet line starts clean: whatever was
    // still on its way has come and been dropped by the send.
    if (ReadyToSend(nowNs))
        inStep_ = true;
    awaiting_ = true;
    spoiled_ = false;
    sentOnce_ = true;
    sentNs_ = nowNs;
    requestLineNs_ = static_cast<std::int64_t>(count) * ByteTimeNs;
}

bool TLineWatch::Arrived(std::int64_t nowNs)
{
    lastByteNs_ = nowNs;
    if (sentOnce_ && nowNs - sentNs_ < requestLineNs_) {
        // The device cannot have heard the request yet.
        spoiled_ = true;
        inStep_ = false;
        return false;
    }
    if (!awaiting_)
        inStep_ = false;
    return true;
}

void TLineWatch::ReplyTaken(int received, int length)
{
    awaiting_ = false;
    if (received > length)
        inStep_ = false;
}

void TLineWatch::ReplyAbandoned()
{
    awaiting_ = false;
}

void TLineWatch::MarkOutOfStep()
{
    inStep_ = false;
}

bool TLineWatch::ReadyToSend(std::int64_t nowNs) const
{
    return inStep_ || nowNs >= QuietFromNs();
}
