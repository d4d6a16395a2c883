#include "sim/device_line.h"

#include <algorithm>
#include <utility>

#include "sim/line_timing.h"
#include "sim/request_parser.h"

namespace {

std::optional<double> GridSeconds(const LateDevice& late)
{
    if (!late.gridMs)
        return std::nullopt;
    return *late.gridMs / 1000.0;
}

std::optional<uint8_t> MarkedStrayValue(const DirtyDevice& dirty)
{
    if (!dirty.stray)
        return std::nullopt;
    return dirty.stray->value;
}

// What the device answered, without the bytes a dirty line put around it.
std::vector<uint8_t> ReplyBytes(const ShapedReply& shaped)
{
    std::vector<uint8_t> reply;
    for (const LinePiece& piece : shaped.pieces)
        for (const LineByte& byte : piece.bytes)
            if (byte.traffic == LineTraffic::Reply)
                reply.push_back(byte.value);
    return reply;
}

bool IsReset(const std::vector<uint8_t>& request)
{
    return request[0] == 'X' && request[1] == 0;
}

bool WritesEeprom(const std::vector<uint8_t>& request)
{
    return request[0] == 'S' || request[0] == 's';
}

} // namespace

DeviceLine::DeviceLine(const SimOptions& options, NvxDevice& device)
    : late_(options.late), markedStray_(MarkedStrayValue(options.dirty)), device_(device),
      line_(options.pacing, options.chunkBytes, DeliveryGrid(GridSeconds(options.late))), faults_(options)
{
}

void DeviceLine::Received(const uint8_t* data, size_t n, double now)
{
    line_.Received(data, n, now);
}

// The device takes the bytes one by one as they come through, so each reply
// is timed from the last byte of its own request.
bool DeviceLine::Process(double now)
{
    bool wrote = false;
    for (const PacedLine::Arrived& byte : line_.TakeArrived(now))
        wrote = Hear(byte, now) || wrote;
    return wrote;
}

bool DeviceLine::Hear(const PacedLine::Arrived& byte, double now)
{
    if (silent_)
        return false;
    if (Answering(byte)) {
        Ignore(byte);
        return false;
    }
    WatchForTalkOver(byte);
    bool wrote = false;
    for (const NvxExchange& exchange : device_.FeedRequests(&byte.value, 1, now)) {
        Answer(exchange, byte, now);
        wrote = wrote || WritesEeprom(exchange.request);
    }
    return wrote;
}

// Behind a half-duplex converter the device cannot hear while it answers:
// from a request's end until its reply's last byte has left, whatever comes
// is lost. A request answered with nothing leaves it listening at once.
bool DeviceLine::Answering(const PacedLine::Arrived& byte) const
{
    return late_.ignoreWhileAnswering && byte.arrivedAt < answeringUntil_;
}

// A request begun then is lost with it. One report per reply, at the first
// request letter lost, tells that the program talked over it.
void DeviceLine::Ignore(const PacedLine::Arrived& byte)
{
    device_.DropPartialRequest();
    if (ignoredTold_ || RequestParser::ParameterCount(byte.value) < 0)
        return;
    ignoredTold_ = true;
    Report(DeviceLineEvent::Kind::Ignored, byte.readAt);
}

// Even without pacing no reply goes out before its request could have
// crossed a real line: the program may rely on that to tell a reply from
// bytes that were already on their way. Paced, the device answers once the
// request has come through and its first bytes take their line time anyway;
// unpaced, the answer waits on the line until then, and noise that comes
// meanwhile goes first, as on a real line. A slow device's delay moves all of
// that later; its reply is on its way meanwhile, so a request that comes then
// talks over it.
void DeviceLine::Answer(const NvxExchange& exchange, const PacedLine::Arrived& lastByte, double now)
{
    const double earliest = lastByte.readAt + LineTiming::EarliestAnswerAfter(exchange.request.size());
    const ShapedReply shaped = faults_.Shape(exchange);
    const bool reset = IsReset(exchange.request);
    std::vector<uint8_t> reply;
    if (!shaped.pieces.empty())
        reply = SendReply(shaped, earliest, TakeReplyDelay(reset), now);
    exchanges_.push_back({exchange.request, std::move(reply), lastByte.arrivedAt});
    if (!reset)
        return;
    startingUp_ = true;
    // Tests that watch a failed transfer need to know whether the device
    // was restarted.
    Report(DeviceLineEvent::Kind::Reset, lastByte.arrivedAt);
}

// A device still starting up after a reset is late with its first reply;
// the reset's own answer goes out before it restarts.
double DeviceLine::TakeReplyDelay(bool reset)
{
    double ms = late_.replyDelayMs;
    if (startingUp_ && !reset) {
        ms += late_.resetReplyDelayMs;
        startingUp_ = false;
    }
    return ms / 1000.0;
}

std::vector<uint8_t> DeviceLine::SendReply(const ShapedReply& shaped, double earliest, double delay, double now)
{
    ++answered_;
    const PacedLine::Span span = line_.Send(shaped.pieces, now + delay, earliest + delay);
    answeringUntil_ = span.last;
    ignoredTold_ = false;
    if (shaped.strayApart)
        SendStrayApart(*shaped.strayApart, span, earliest);
    return ReplyBytes(shaped);
}

// A stray byte that comes a while before a reply still comes no sooner
// than the request could have been answered.
void DeviceLine::SendStrayApart(const OneStray& stray, const PacedLine::Span& reply, double earliest)
{
    const double gap = stray.gapMs / 1000.0;
    const double at = stray.before ? std::max(reply.first - gap, earliest) : reply.last + gap;
    line_.InsertApart({stray.value, LineTraffic::MarkedStray}, at);
}

// A request that begins while a reply is still going out means the client
// has lost step with the device: it took something else for the end of the
// reply. A real device would hear the request while talking; this one
// answers all the same, but says so.
void DeviceLine::WatchForTalkOver(const PacedLine::Arrived& byte)
{
    const bool startsRequest = device_.AwaitsRequest() && RequestParser::ParameterCount(byte.value) >= 0;
    if (startsRequest && line_.ReplyGoingOutAt(byte.readAt))
        Report(DeviceLineEvent::Kind::TalkOver, byte.readAt);
}

void DeviceLine::Report(DeviceLineEvent::Kind kind, double at, uint8_t value)
{
    events_.push_back({kind, at, value});
}

std::vector<uint8_t> DeviceLine::PeekDue(double now) const
{
    return line_.PeekDue(now);
}

std::vector<LineByte> DeviceLine::PeekDueBytes(double now) const
{
    return line_.PeekDueBytes(now);
}

// The run's marked stray byte is told once it has gone out, so that a test
// can find it among the bytes it read.
void DeviceLine::Consume(size_t n, double now)
{
    line_.Consume(n, now);
    if (const auto at = line_.TakeMarkedStrayWritten(); at && markedStray_)
        Report(DeviceLineEvent::Kind::StraySent, *at, *markedStray_);
}

std::optional<double> DeviceLine::NextWake() const
{
    const std::optional<double> arrival = line_.NextArrival();
    const std::optional<double> departure = line_.NextDeparture();
    if (!arrival || !departure)
        return arrival ? arrival : departure;
    return std::min(*arrival, *departure);
}

size_t DeviceLine::PendingInput() const
{
    return line_.PendingInput();
}

void DeviceLine::InsertStray(uint8_t value, double at)
{
    line_.InsertStray(value, at);
}

void DeviceLine::SendUnasked(const std::vector<uint8_t>& bytes, double now)
{
    line_.Send({LinePiece::Of(bytes, LineTraffic::Unasked)}, now);
}

void DeviceLine::SetSilent(bool silent)
{
    silent_ = silent;
    device_.DropPartialRequest();
}

long DeviceLine::Answered() const
{
    return answered_;
}

std::vector<DeviceLineEvent> DeviceLine::TakeEvents()
{
    return std::exchange(events_, {});
}

std::vector<DeviceExchange> DeviceLine::TakeExchanges()
{
    return std::exchange(exchanges_, {});
}

const NvxDevice& DeviceLine::Device() const
{
    return device_;
}
