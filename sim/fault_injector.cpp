/*
 * Turns a device reply into the pieces and stray bytes for the line. Shape counts the request,
 * drops the reply once the mute limit is passed, may spoil a checksum, and then splits the reply
 * and adds a stray byte if asked to.
 */
#include "sim/fault_injector.h"

#include <algorithm>

namespace {

constexpr uint8_t StrayByte = 0xA5;
constexpr size_t SplitPieces = 3;

std::vector<std::vector<uint8_t>> SplitReply(const std::vector<uint8_t>& reply)
{
    std::vector<std::vector<uint8_t>> pieces;
    // Rounded up so that at most three pieces result: 10 bytes give 4, 4 and 2.
    const size_t size = std::max<size_t>(1, (reply.size() + SplitPieces - 1) / SplitPieces);
    for (size_t i = 0; i < reply.size(); i += size)
        pieces.emplace_back(reply.begin() + i, reply.begin() + std::min(reply.size(), i + size));
    return pieces;
}

} // namespace

ShapedReply FaultInjector::Shape(const NvxExchange& exchange)
{
    ++requests_;
    // A limit of 3 lets requests 1 to 3 through and silences the fourth and later ones.
    if (faults_.muteAfter && requests_ > *faults_.muteAfter)
        return {};
    std::vector<uint8_t> reply = exchange.reply;
    if (reply.empty())
        return {};
    SpoilSumOnce(exchange, reply);
    ShapedReply shaped;
    if (faults_.split)
        shaped.pieces = SplitReply(reply);
    else
        shaped.pieces.push_back(reply);
    if (faults_.extraByte)
        shaped.strayAfter.push_back(StrayByte);
    return shaped;
}

void FaultInjector::SpoilSumOnce(const NvxExchange& exchange, std::vector<uint8_t>& reply)
{
    // Ten bytes are a full block reply, eight of data and two of sum. After one spoiled reply, a
    // repeated request gets the right sum.
    if (sumSpoiled_ || !faults_.badSumBlock || exchange.request[0] != 'f'
        || exchange.request[1] != *faults_.badSumBlock || reply.size() != 10)
        return;
    // One more, modulo 65536, always differs from the right sum: 0x00FF becomes 0x0100.
    const unsigned wrong = (reply[8] * 256u + reply[9] + 1u) & 0xFFFFu;
    reply[8] = static_cast<uint8_t>(wrong >> 8);
    reply[9] = static_cast<uint8_t>(wrong & 0xFF);
    sumSpoiled_ = true;
}
