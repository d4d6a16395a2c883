/*
 * Judges each taken reply against the trace: OnTake finds the last write, looks up the device's
 * latest reply to it, applies that reply to the expected fields and then compares the bytes. A
 * match is kept as a time, a mismatch that counts as a line of text. The trace is held by
 * reference and must outlive the watch.
 */
#include "take_watch.h"

#include "device/protocol.h"
#include "reply_truth.h"
#include "trace_text.h"

#include <algorithm>

namespace {

// A block whose sum fails is the module's own catch: it asks again.
bool RejectedByItsSum(const TLineTrace::TWrite& write, const unsigned char* taken)
{
    return write.bytes[0] == CmdBlockRead && !BlockSumMatches(taken);
}

// How many bytes the poll cycle takes as the reply to `request`.
std::size_t PollReplyLength(const std::vector<std::uint8_t>& request, int slotCount)
{
    // Sets how many taken bytes a wrong take's text shows; the comparison goes by the length of
    // the true reply instead.
    switch (request[0]) {
    case CmdStatusPoll: return StatusReplyLength(slotCount);
    case CmdChannelData: return ChannelReplyLength(slotCount);
    case CmdPulseControl: return PulseReplyLength;
    case CmdBlockRead: return BlockReplyLength;
    default: return 1;
    }
}

bool SameBytes(const unsigned char* taken, const std::vector<std::uint8_t>& reply)
{
    // The taken buffer must hold at least as many bytes as the reply.
    return !reply.empty() && std::equal(reply.begin(), reply.end(), taken);
}

} // namespace

TTakeWatch::TTakeWatch(const TLineTrace& trace, std::optional<std::int64_t> strayAtNs, const TLiveFields& before)
    : trace_(trace), strayAtNs_(strayAtNs), expected_(before)
{
}

void TTakeWatch::OnTake(std::int64_t nowNs, const unsigned char* taken, int slotCount)
{
    if (trace_.writes.empty())
        return;
    const TLineTrace::TWrite& write = trace_.writes.back();
    if (RejectedByItsSum(write, taken))
        return;
    const std::optional<std::vector<std::uint8_t>> truth = LatestReplyTo(trace_, write);
    // The true reply is applied even when the taken bytes differ, so a wrong take never gets into
    // the expected fields.
    if (truth)
        expected_.Apply(write.bytes, *truth, slotCount);
    if (truth && SameBytes(taken, *truth)) {
        goodTakes_.push_back(nowNs);
        return;
    }
    // With a stray at 2 s a mismatch counts only after 3 s; without a stray it counts at once.
    if (Counts(nowNs))
        NoteWrong(nowNs, write, taken, PollReplyLength(write.bytes, slotCount), truth);
}

void TTakeWatch::NoteWrong(std::int64_t nowNs, const TLineTrace::TWrite& write, const unsigned char* taken,
                           std::size_t length, const std::optional<std::vector<std::uint8_t>>& truth)
{
    const QString expected = truth ? QStringLiteral("the device sent %1").arg(HexBytes(*truth))
                                   : QStringLiteral("the device never heard the request");
    wrongTakes_ << QStringLiteral("take at %1 for '%2': got %3, %4")
                       .arg(MsText(nowNs), RequestText(write.bytes), HexBytes(taken, length), expected);
}
