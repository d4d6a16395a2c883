/*
 * Computes the live state of the channels from the elapsed time and the running setup, without
 * keeping any history, so equal inputs give equal snapshots. SetSetup stores the setup; At asks
 * Channel for each channel and gathers the states into LED masks, device state and analog output.
 */
#include "sim/live_channels.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint8_t ModeOff = 0x20;
constexpr uint8_t ModeManual = 0x08;
constexpr uint8_t ModeDark = 0x10;
constexpr int ViewThreshold = 70;
constexpr int OkThreshold = 110;

int DriftingSignal(int c, double elapsed)
{
    const double period = 20.0 + 7.0 * c;
    const double phase = 0.9 * c;
    // Swings between 50 and 250 and so crosses both thresholds. Channel 0 takes 20 seconds for a
    // cycle, channel 7 takes 69.
    const double value = 150.0 + 100.0 * std::sin(2.0 * M_PI * elapsed / period + phase);
    return std::clamp(static_cast<int>(std::lround(value)), 0, 255);
}

} // namespace

void LiveChannels::SetSetup(const std::array<uint8_t, MaxChannels>& modes,
                            const std::array<uint8_t, MaxChannels>& manualGains, int active)
{
    modes_ = modes;
    manualGains_ = manualGains;
    active_ = std::clamp(active, 0, MaxChannels);
}

ChannelSnapshot LiveChannels::Channel(int c, double elapsed) const
{
    ChannelSnapshot ch;
    // The default snapshot has mode 0x20, which reads as switched off.
    if (c >= active_)
        return ch;
    ch.mode = modes_[c];
    if (ch.mode & ModeOff)
        return ch;
    const int signal = DriftingSignal(c, elapsed);
    ch.signal = static_cast<uint8_t>(signal);
    // A signal of 60 sets none of the three signal bits, 90 sets LineOfSight and Alarm1, and 120
    // sets LineOfSight and SignalOk.
    const bool view = signal >= ViewThreshold;
    if (view)
        ch.state |= ChannelStateBits::LineOfSight;
    if (signal >= OkThreshold)
        ch.state |= ChannelStateBits::SignalOk;
    else if (view)
        ch.state |= ChannelStateBits::Alarm1;
    const bool dark = (ch.mode & ModeDark) != 0;
    // Light switching turns the output on while the beam is seen, dark switching while it is
    // blocked.
    if (view != dark)
        ch.state |= ChannelStateBits::Output;
    // Manual gain is a percentage scaled to a byte, 50 giving 127; automatic gain falls as the
    // signal rises, from 230 at 50 to 130 at 250.
    if (ch.mode & ModeManual)
        ch.gain = static_cast<uint8_t>(std::min<int>(manualGains_[c], 100) * 255 / 100);
    else
        ch.gain = static_cast<uint8_t>(255 - signal / 2);
    return ch;
}

LiveSnapshot LiveChannels::At(double elapsed, int analogChannel) const
{
    LiveSnapshot snap;
    for (int c = 0; c < MaxChannels; ++c) {
        const ChannelSnapshot ch = Channel(c, elapsed);
        snap.channels[c] = ch;
        const uint8_t bit = static_cast<uint8_t>(1u << c);
        if (ch.state & ChannelStateBits::SignalOk)
            snap.greenMask |= bit;
        // Switched-off channels have no line of sight either, so they are excluded to keep their
        // red LED dark.
        if (c < active_ && !(ch.mode & ModeOff) && !(ch.state & ChannelStateBits::LineOfSight))
            snap.redMask |= bit;
        if (ch.state & ChannelStateBits::Output)
            snap.outMask |= bit;
        if (ch.state & ChannelStateBits::Alarm1)
            snap.devState |= 0x02;
    }
    if (analogChannel >= 0 && analogChannel < MaxChannels)
        snap.analogOut = static_cast<uint8_t>(snap.channels[analogChannel].signal * 250 / 255);
    return snap;
}
