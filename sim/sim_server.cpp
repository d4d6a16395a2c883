#include "sim/sim_server.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <poll.h>
#include <unistd.h>

#include "sim/eeprom_file.h"
#include "sim/garbage_flood.h"

namespace {

// Bytes read ahead of the modelled line at most; beyond that the client's
// writes wait in the terminal's buffer as they would on a real line.
constexpr size_t MaxInputBacklog = 64;
constexpr double HangupPause = 0.02;
constexpr size_t ReadChunk = 512;

double Now()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The stamps of the reports: the monotonic clock in whole milliseconds, so
// that a test can set them beside its own.
long long Ms(double seconds)
{
    return static_cast<long long>(seconds * 1000.0);
}

std::optional<double> GridSeconds(const LateDevice& late)
{
    if (!late.gridMs)
        return std::nullopt;
    return *late.gridMs / 1000.0;
}

timespec ToTimespec(double seconds)
{
    seconds = std::max(0.0, seconds);
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(seconds);
    ts.tv_nsec = static_cast<long>((seconds - static_cast<double>(ts.tv_sec)) * 1e9);
    if (ts.tv_nsec >= 1000000000L) {
        ts.tv_sec += 1;
        ts.tv_nsec -= 1000000000L;
    }
    return ts;
}

} // namespace

SimServer::SimServer(const SimOptions& options, NvxDevice& device, PtyPort& port, const SimSignals& signals)
    : options_(options), device_(device), port_(port), master_(port.MasterFd()), signals_(signals),
      line_(options.pacing, options.chunkBytes, DeliveryGrid(GridSeconds(options.late))),
      faults_(options), noise_(options.faults.noiseMs / 1000.0)
{
    if (!clients_.Start(port.SlavePath()))
        std::fprintf(stderr, "nvx-sim: cannot watch the port; replies nobody reads stay for the next client\n");
}

void SimServer::Run()
{
    while (!SimSignals::StopRequested()) {
        ApplySilenceToggles();
        ForgetLeftClient();
        const double now = Now();
        SendRequestedFloods(now);
        StartRequestedNoise(now);
        ProcessArrived(now);
        SendDueNoise(now);
        WriteDue(now);
        ReportStraySent();
        Wait(now);
    }
}

void SimServer::ApplySilenceToggles()
{
    if (SimSignals::TakeSilenceToggles() % 2 == 0)
        return;
    silent_ = !silent_;
    device_.DropPartialRequest();
    std::fprintf(stderr, "nvx-sim: %s\n", silent_ ? "silent" : "answering again");
}

// Noise comes whether or not the device is silent, behind whatever is
// already on its way.
void SimServer::SendRequestedFloods(double now)
{
    for (int n = SimSignals::TakeFloodRequests(); n > 0; --n)
        line_.Send({LinePiece::Of(GarbageFlood(FloodBytes, floodSeed_), LineTraffic::Unasked)}, now);
}

void SimServer::StartRequestedNoise(double now)
{
    if (SimSignals::TakeNoiseRequests() > 0)
        StartNoise(now);
}

void SimServer::StartNoise(double now)
{
    if (noise_.Start(now))
        std::fprintf(stderr, "nvx-sim: noise on at %lld ms\n", Ms(now));
}

void SimServer::SendDueNoise(double now)
{
    for (const LineNoise::Stray& stray : noise_.TakeDue(now))
        line_.InsertStray(stray.value, stray.at);
    if (noise_.TakeEnd(now))
        std::fprintf(stderr, "nvx-sim: noise off at %lld ms\n", Ms(now));
}

// What a client leaves unread when it closes the port is lost with it, as on
// a real line; the next client starts clean.
void SimServer::ForgetLeftClient()
{
    if (!clients_.Update())
        return;
    port_.DiscardUnread();
    outputBlocked_ = false;
}

// The device takes the bytes one by one as they come through, so each reply
// is timed from the last byte of its own request.
void SimServer::ProcessArrived(double now)
{
    const std::vector<PacedLine::Arrived> bytes = line_.TakeArrived(now);
    if (bytes.empty() || silent_)
        return;
    bool wrote = false;
    for (const PacedLine::Arrived& byte : bytes) {
        WatchForTalkOver(byte);
        for (const NvxExchange& ex : device_.FeedRequests(&byte.value, 1, now)) {
            Answer(ex, byte.readAt, now);
            wrote = wrote || ex.request[0] == 'S' || ex.request[0] == 's';
        }
    }
    if (wrote)
        SaveEeprom();
}

// Even without pacing no reply goes out before its request could have
// crossed a real line: the program may rely on that to tell a reply from
// bytes that were already on their way. Paced, the device answers once the
// request has come through and its first bytes take their line time anyway;
// unpaced, the answer waits on the line until then, and noise that comes
// meanwhile goes first, as on a real line. A slow device's delay moves all of
// that later; its reply is on its way meanwhile, so a request that comes then
// talks over it.
void SimServer::Answer(const NvxExchange& exchange, double lastByteRead, double now)
{
    const double earliest = lastByteRead + LineTiming::EarliestAnswerAfter(exchange.request.size());
    const ShapedReply shaped = faults_.Shape(exchange);
    if (!shaped.pieces.empty())
        SendReply(shaped, earliest, now);
    // Tests that watch a failed transfer need to know whether the device
    // was restarted.
    if (exchange.request[0] == 'X' && exchange.request[1] == 0)
        std::fprintf(stderr, "nvx-sim: reset\n");
}

void SimServer::SendReply(const ShapedReply& shaped, double earliest, double now)
{
    if (++answered_ == options_.faults.noiseAfter)
        StartNoise(now);
    const double delay = options_.late.replyDelayMs / 1000.0;
    const PacedLine::Span span = line_.Send(shaped.pieces, now + delay, earliest + delay);
    if (shaped.strayApart)
        SendStrayApart(*shaped.strayApart, span, earliest);
}

// A stray byte that comes a while before a reply still comes no sooner
// than the request could have been answered.
void SimServer::SendStrayApart(const OneStray& stray, const PacedLine::Span& reply, double earliest)
{
    const double gap = stray.gapMs / 1000.0;
    const double at = stray.before ? std::max(reply.first - gap, earliest) : reply.last + gap;
    line_.InsertApart({stray.value, LineTraffic::MarkedStray}, at);
}

void SimServer::ReportStraySent()
{
    if (const auto at = line_.TakeMarkedStrayWritten())
        std::fprintf(stderr, "nvx-sim: stray 0x%02X at %lld ms\n", options_.dirty.stray->value, Ms(*at));
}

// A request that begins while a reply is still going out means the client
// has lost step with the device: it took something else for the end of the
// reply. A real device would hear the request while talking; this one
// answers all the same, but says so.
void SimServer::WatchForTalkOver(const PacedLine::Arrived& byte)
{
    const bool startsRequest = device_.AwaitsRequest() && RequestParser::ParameterCount(byte.value) >= 0;
    if (startsRequest && line_.ReplyGoingOutAt(byte.readAt))
        std::fprintf(stderr, "nvx-sim: request while replying at %lld ms\n", Ms(byte.readAt));
}

void SimServer::SaveEeprom()
{
    if (options_.eepromFile.empty())
        return;
    const std::string error = SaveEepromFile(options_.eepromFile, device_.Eeprom());
    if (!error.empty())
        std::fprintf(stderr, "nvx-sim: %s\n", error.c_str());
}

// One write per chunk, so a reader that keeps up sees the chunks as they
// were cut.
void SimServer::WriteDue(double now)
{
    while (!outputBlocked_) {
        const std::vector<uint8_t> due = line_.PeekDue(now);
        if (due.empty())
            return;
        if (!clients_.AnyClient()) {
            line_.Consume(due.size(), now);   // nobody listens: the bytes go nowhere
            continue;
        }
        const ssize_t n = ::write(master_, due.data(), due.size());
        if (n >= 0) {
            line_.Consume(static_cast<size_t>(n), now);
            outputBlocked_ = static_cast<size_t>(n) < due.size();
        } else if (errno == EAGAIN) {
            outputBlocked_ = true;
        } else if (errno == EINTR) {
            return;
        } else {
            line_.Consume(due.size(), now);   // nobody can take them; a real line would lose them too
        }
    }
}

void SimServer::ReadInput(double now)
{
    uint8_t buf[ReadChunk];
    const ssize_t n = ::read(master_, buf, sizeof buf);
    if (n > 0) {
        line_.Received(buf, static_cast<size_t>(n), now);
        return;
    }
    if (n == 0 || (errno != EAGAIN && errno != EINTR))
        readPausedUntil_ = now + HangupPause;
}

// The earliest of: the next byte arriving, the next reply byte falling due
// (unless the client's buffer is full, then POLLOUT wakes us), the end of a
// pause after a hang-up. None of them: sleep until the client writes or a
// signal comes.
std::optional<double> SimServer::NextWake(double now) const
{
    std::optional<double> wake = line_.NextArrival();
    auto earliest = [&wake](double t) {
        if (!wake || t < *wake)
            wake = t;
    };
    if (const auto departure = line_.NextDeparture(); departure && !outputBlocked_)
        earliest(*departure);
    if (now < readPausedUntil_)
        earliest(readPausedUntil_);
    if (const auto noise = noise_.NextEvent())
        earliest(*noise);
    return wake;
}

void SimServer::Wait(double now)
{
    // During a pause after a hang-up the descriptor is left out of the poll,
    // which would otherwise report the hang-up again at once.
    const bool paused = now < readPausedUntil_;
    pollfd fds[2] = {{paused ? -1 : master_, 0, 0}, {clients_.Fd(), POLLIN, 0}};
    pollfd& pfd = fds[0];
    if (line_.PendingInput() < MaxInputBacklog)
        pfd.events |= POLLIN;
    if (outputBlocked_)
        pfd.events |= POLLOUT;

    const std::optional<double> wake = NextWake(now);
    timespec timeout{};
    if (wake)
        timeout = ToTimespec(*wake - now);
    const int ready = ::ppoll(fds, 2, wake ? &timeout : nullptr, signals_.WaitMask());
    if (ready <= 0)
        return;
    const double after = Now();
    if (pfd.revents & POLLOUT)
        outputBlocked_ = false;
    if (pfd.revents & POLLIN)
        ReadInput(after);
    else if (pfd.revents & (POLLHUP | POLLERR | POLLNVAL)) {
        outputBlocked_ = false;
        readPausedUntil_ = after + HangupPause;
    }
}
