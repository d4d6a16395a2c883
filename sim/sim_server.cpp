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
#include "sim/line_timing.h"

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
    : options_(options), port_(port), master_(port.MasterFd()), signals_(signals), line_(options, device),
      noise_(options.faults.noiseMs / 1000.0)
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
        PrintEvents();
        Wait(now);
    }
}

void SimServer::ApplySilenceToggles()
{
    if (SimSignals::TakeSilenceToggles() % 2 == 0)
        return;
    silent_ = !silent_;
    line_.SetSilent(silent_);
    std::fprintf(stderr, "nvx-sim: %s\n", silent_ ? "silent" : "answering again");
}

// Noise comes whether or not the device is silent, behind whatever is
// already on its way.
void SimServer::SendRequestedFloods(double now)
{
    for (int n = SimSignals::TakeFloodRequests(); n > 0; --n)
        line_.SendUnasked(GarbageFlood(FloodBytes, floodSeed_), now);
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

// A reply that reaches the noise-after count starts the burst.
void SimServer::ProcessArrived(double now)
{
    const long answeredBefore = line_.Answered();
    if (line_.Process(now))
        SaveEeprom();
    line_.TakeExchanges();   // the server reports events, not exchanges
    const std::optional<long>& noiseAfter = options_.faults.noiseAfter;
    if (noiseAfter && answeredBefore < *noiseAfter && line_.Answered() >= *noiseAfter)
        StartNoise(now);
}

void SimServer::PrintEvents()
{
    for (const DeviceLineEvent& event : line_.TakeEvents()) {
        switch (event.kind) {
        case DeviceLineEvent::Kind::Reset:
            std::fprintf(stderr, "nvx-sim: reset\n");
            break;
        case DeviceLineEvent::Kind::TalkOver:
            std::fprintf(stderr, "nvx-sim: request while replying at %lld ms\n", Ms(event.at));
            break;
        case DeviceLineEvent::Kind::Ignored:
            std::fprintf(stderr, "nvx-sim: request ignored while replying at %lld ms\n", Ms(event.at));
            break;
        case DeviceLineEvent::Kind::StraySent:
            std::fprintf(stderr, "nvx-sim: stray 0x%02X at %lld ms\n", event.value, Ms(event.at));
            break;
        }
    }
}

void SimServer::SaveEeprom()
{
    if (options_.eepromFile.empty())
        return;
    const std::string error = SaveEepromFile(options_.eepromFile, line_.Device().Eeprom());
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
    std::optional<double> wake;
    auto earliest = [&wake](double t) {
        if (!wake || t < *wake)
            wake = t;
    };
    if (const auto line = LineWake(now))
        earliest(*line);
    if (now < readPausedUntil_)
        earliest(readPausedUntil_);
    if (const auto noise = noise_.NextEvent())
        earliest(*noise);
    return wake;
}

// The line's next event, when the server can act on it. Everything that
// had come through by `now` has been taken, so a moment not past `now` is a
// byte due out; while the client's buffer is full that waits for POLLOUT,
// and the next byte coming in is then no more than a byte time away.
std::optional<double> SimServer::LineWake(double now) const
{
    const std::optional<double> wake = line_.NextWake();
    if (!wake || *wake > now || !outputBlocked_)
        return wake;
    if (line_.PendingInput() > 0)
        return now + LineTiming::ByteSeconds;
    return std::nullopt;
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
