#pragma once
#include <cstdint>

// One user setup as the device stores it: eight channels of three bytes and
// the setup's flags byte (25 bytes, the layout of the EEPROM image).
struct TSetupChannel {
    unsigned char ChannelMode = 0; // layout of ChannelModeBits
    unsigned char ManualGain = 0;  // 0..100, shown as tenths
    unsigned char ChannelSpare = 0; // carried unchanged
};

constexpr int SetupChannelCount = 8;

struct TSetupRecord {
    TSetupChannel ChannelSettings[SetupChannelCount];
    unsigned char SetupFlags = 0; // SetupProtectedFlag, then the test-input function in bits 1..3
};
static_assert(sizeof(TSetupChannel) == 3 && sizeof(TSetupRecord) == 25, "records mirror the image bytes");

// The bits of a channel's mode byte, shared with the device's live mode.
namespace ChannelModeBits {
constexpr unsigned char LevelIndex = 0x07;
constexpr unsigned char ManualMode = 0x08;
constexpr unsigned char DarkSwitching = 0x10;
constexpr unsigned char ChannelOff = 0x20;
constexpr unsigned char LevelSwitchByTestInput = 0x40;
}

// Entries of the channel-mode radio group, in its order.
enum TChannelModeEntry { ModeEntryOff = 0, ModeEntryManual = 1, ModeEntryAutomatic = 2 };

// The mode the editor shows for a mode byte: off wins over manual.
TChannelModeEntry ShownChannelMode(unsigned char mode);

// The mode byte after the channel-mode entry was chosen: off clears the level;
// manual and automatic clear the off bit, set or clear the manual bit and
// reset a level number beyond the levels of that kind. Other bits stay.
unsigned char ModeForEntry(unsigned char mode, TChannelModeEntry entry, int autoLevelCount, int manualLevelCount);

// Bits that "apply to all channels" copies from the channel shown for each
// kind of change.
namespace ApplyMask {
constexpr unsigned char ModeAndLevel = 0x2F;
constexpr unsigned char Switching = ChannelModeBits::DarkSwitching;
constexpr unsigned char LevelSwitch = ChannelModeBits::LevelSwitchByTestInput;
}
// Copies the masked mode bits of channel `from` into every entry of the table.
void CopyModeBitsToAll(TSetupChannel* channels, int from, unsigned char mask);
void CopyGainToAll(TSetupChannel* channels, int from);

// Bit 0 of a setup's flags byte: the setup is protected, its controls locked.
constexpr unsigned char SetupProtectedFlag = 0x01;

// The test-input function kept in a setup's flags byte, as a position in the
// editor's function list. With pulse control the function is numbered in
// bits 1..3; without it bit 1 alone tells test function (1) from level
// switching (0).
int TestInputFunctionPosition(unsigned char flags, bool pulseCtrlAvailable);
unsigned char WithTestInputFunction(unsigned char flags, int position, bool pulseCtrlAvailable);
// The factory setting: test function, every other bit kept.
unsigned char WithFactoryTestFunction(unsigned char flags, bool pulseCtrlAvailable);

// The test-input level: bit 3 set is a manual level numbered in bits 0..1,
// else an automatic level. The editor's list holds all automatic levels and
// then all manual levels.
int BoostLevelPosition(int value, int autoLevelCount);
int BoostLevelFromPosition(int position, int autoLevelCount);
// A stored test-input level taken into the editor: a byte that names one of
// the device's levels stays as it is; any other becomes the list's last
// entry; with no levels at all the byte is kept.
int ClampBoostLevel(int stored, int autoLevelCount, int manualLevelCount);

constexpr int MaxAutoLevels = 8;
constexpr int MaxManualLevels = 4;
constexpr int MaxDelayIndex = 20;
constexpr unsigned char FactoryGain = 50;
