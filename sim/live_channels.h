#pragma once
#include <array>
#include <cstdint>

constexpr int MaxChannels = 8;

// Channel state bits as the device reports them.
namespace ChannelStateBits {
constexpr uint8_t LineOfSight = 0x01;
constexpr uint8_t SignalOk = 0x02;
constexpr uint8_t Alarm1 = 0x20;   // beam seen but the signal is weak
constexpr uint8_t Output = 0x80;   // switching output active
} // namespace ChannelStateBits

struct ChannelSnapshot {
    uint8_t mode = 0x20;
    uint8_t state = 0;
    uint8_t gain = 0;
    uint8_t error = 0;
    uint8_t signal = 0;
};

struct LiveSnapshot {
    std::array<ChannelSnapshot, MaxChannels> channels{};
    uint8_t analogOut = 0;
    uint8_t devState = 0;
    uint8_t redMask = 0;    // bit c: beam of channel c blocked
    uint8_t greenMask = 0;  // bit c: signal of channel c OK
    uint8_t outMask = 0;    // bit c: switching output of channel c active
};

// The live measurement side of the device: each switched-on channel's
// signal drifts along a slow sine of its own, and the state bits, gains,
// LEDs and analog output follow from it.
class LiveChannels {
public:
    // Modes and manual gains of the running setup; channels from `active` on
    // are reported switched off.
    void SetSetup(const std::array<uint8_t, MaxChannels>& modes,
                  const std::array<uint8_t, MaxChannels>& manualGains, int active);

    // The state `elapsed` seconds after power-on; the analog output follows
    // the signal of `analogChannel`.
    LiveSnapshot At(double elapsed, int analogChannel) const;

private:
    ChannelSnapshot Channel(int c, double elapsed) const;

    std::array<uint8_t, MaxChannels> modes_{};
    std::array<uint8_t, MaxChannels> manualGains_{};
    int active_ = 0;
};
