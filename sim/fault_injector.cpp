#include "sim/fault_injector.h"

#include <algorithm>

namespace {

constexpr uint8_t StrayByte = 0xA5;
constexpr size_t SplitPieces = 3;
constexpr double SplitGap = 0.005;

std::vector<LinePiece> SplitReply(const std::vector<uint8_t>& reply)
{
    std::vector<LinePiece> pieces;
    const size_t size = std::max<size_t>(1, (reply.size() + SplitPieces - 1) / SplitPieces);
    for (size_t i = 0; i < reply.size(); i += size) {
        const std::vector<uint8_t> part(reply.begin() + i, reply.begin() + std::min(reply.size(), i + size));
        pieces.push_back(LinePiece::Of(part, LineTraffic::Reply, i == 0 ? 0 : SplitGap));
    }
    return pieces;
}

// The bytes from `index` on leave `seconds` later than they would.
void PauseBefore(std::vector<LinePiece>& pieces, size_t index, double seconds)
{
    for (auto piece = pieces.begin(); piece != pieces.end(); ++piece) {
        if (index >= piece->bytes.size()) {
            index -= piece->bytes.size();
            continue;
        }
        if (index == 0) {
            piece->gapBefore += seconds;
            return;
        }
        LinePiece rest{{piece->bytes.begin() + static_cast<std::ptrdiff_t>(index), piece->bytes.end()}, seconds};
        piece->bytes.resize(index);
        pieces.insert(piece + 1, std::move(rest));
        return;
    }
}

} // namespace

ShapedReply FaultInjector::Shape(const NvxExchange& exchange)
{
    const bool stray = TakesTheStray(exchange);
    ++requests_;
    if (faults_.muteAfter && requests_ > *faults_.muteAfter)
        return {};
    std::vector<uint8_t> reply = exchange.reply;
    if (reply.empty())
        return {};
    SpoilSumOnce(exchange, reply);
    ShapedReply shaped;
    shaped.pieces = ReplyPieces(reply);
    // Sent with the reply's last bytes, as the firmware sends them.
    if (dirty_.AppendsTo(exchange.request[0]))
        shaped.pieces.back().bytes.insert(shaped.pieces.back().bytes.end(), static_cast<size_t>(dirty_.appendBytes),
                                          {StrayByte, LineTraffic::Unasked});
    if (stray)
        PlaceStray(shaped);
    // A piece of its own: it leaves after the reply, not with its last bytes.
    if (faults_.extraByte)
        shaped.pieces.push_back(LinePiece::Of({StrayByte}, LineTraffic::Unasked));
    return shaped;
}

std::vector<LinePiece> FaultInjector::ReplyPieces(const std::vector<uint8_t>& reply) const
{
    std::vector<LinePiece> pieces =
        faults_.split ? SplitReply(reply) : std::vector{LinePiece::Of(reply, LineTraffic::Reply)};
    if (late_.pause)
        PauseBefore(pieces, late_.pause->beforeByte, late_.pause->ms / 1000.0);
    return pieces;
}

bool FaultInjector::TakesTheStray(const NvxExchange& exchange)
{
    const std::optional<OneStray>& stray = dirty_.stray;
    return stray && stray->kind.Matches(exchange.request) && ++strayKindSeen_ == stray->nth;
}

// Right beside the reply it shares the line with the reply's bytes, and
// takes its own byte time there.
void FaultInjector::PlaceStray(ShapedReply& shaped) const
{
    const OneStray& stray = *dirty_.stray;
    if (stray.gapMs > 0) {
        shaped.strayApart = stray;
        return;
    }
    const LineByte byte{stray.value, LineTraffic::MarkedStray};
    if (stray.before)
        shaped.pieces.front().bytes.insert(shaped.pieces.front().bytes.begin(), byte);
    else
        shaped.pieces.back().bytes.push_back(byte);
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
