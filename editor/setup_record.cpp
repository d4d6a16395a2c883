/*
 * Holds the bit rules for a setup's mode, flags and test-input level bytes. The functions work on
 * the values or the channel table passed in and keep no state. The level counts are parameters
 * because they decide which level numbers are valid and where manual levels start in the list.
 */
#include "editor/setup_record.h"

using namespace ChannelModeBits;

TChannelModeEntry ShownChannelMode(unsigned char mode)
{
    if (mode & ChannelOff)
        return ModeEntryOff;
    return (mode & ManualMode) ? ModeEntryManual : ModeEntryAutomatic;
}

unsigned char ModeForEntry(unsigned char mode, TChannelModeEntry entry, int autoLevelCount, int manualLevelCount)
{
    switch (entry) {
    case ModeEntryOff:
        return static_cast<unsigned char>((mode | ChannelOff) & ~LevelIndex);
    case ModeEntryManual:
        // Mode 0x25 (off, level 5) first becomes 0x0D; with four manual levels, level 5 does not
        // exist, so the result is 0x08.
        mode = static_cast<unsigned char>((mode & ~ChannelOff) | ManualMode);
        if ((mode & LevelIndex) >= manualLevelCount)
            mode &= static_cast<unsigned char>(~LevelIndex);
        return mode;
    case ModeEntryAutomatic:
        mode &= static_cast<unsigned char>(~(ChannelOff | ManualMode));
        if ((mode & LevelIndex) >= autoLevelCount)
            mode &= static_cast<unsigned char>(~LevelIndex);
        return mode;
    }
    // Reached for a value outside the three entries; the mode stays as it was.
    return mode;
}

void CopyModeBitsToAll(TSetupChannel* channels, int from, unsigned char mask)
{
    // With mask 0x10, a source of 0x30 turns 0x45 into 0x55: the masked bit is copied, the others
    // stay.
    const unsigned char source = channels[from].ChannelMode & mask;
    for (int c = 0; c < SetupChannelCount; ++c)
        channels[c].ChannelMode = static_cast<unsigned char>((channels[c].ChannelMode & ~mask) | source);
}

void CopyGainToAll(TSetupChannel* channels, int from)
{
    const unsigned char gain = channels[from].ManualGain;
    for (int c = 0; c < SetupChannelCount; ++c)
        channels[c].ManualGain = gain;
}

int TestInputFunctionPosition(unsigned char flags, bool pulseCtrlAvailable)
{
    if (pulseCtrlAvailable)
        return (flags >> 1) & 3;
    return (flags & 0x02) ? 1 : 0;
}

unsigned char WithTestInputFunction(unsigned char flags, int position, bool pulseCtrlAvailable)
{
    // 0xF1 clears bits 1..3 and keeps the protection flag, so the sum cannot carry into other
    // bits: flags 0x03 with position 2 give 0x05.
    if (pulseCtrlAvailable)
        return static_cast<unsigned char>((flags & 0xF1) + (position & 7) * 2);
    return static_cast<unsigned char>(position == 1 ? (flags | 0x02) : (flags & ~0x02));
}

unsigned char WithFactoryTestFunction(unsigned char flags, bool pulseCtrlAvailable)
{
    return WithTestInputFunction(flags, 1, pulseCtrlAvailable);
}

int BoostLevelPosition(int value, int autoLevelCount)
{
    // With four automatic levels, 0x09 is manual level 1 and stands at position 5;
    // BoostLevelFromPosition turns 5 back into 5 - 4 + 8 = 9.
    return (value & 0x08) ? (value & 3) + autoLevelCount : value & 7;
}

int BoostLevelFromPosition(int position, int autoLevelCount)
{
    return position < autoLevelCount ? position : position - autoLevelCount + 8;
}

int ClampBoostLevel(int stored, int autoLevelCount, int manualLevelCount)
{
    const bool automaticLevel = stored >= 0 && stored < autoLevelCount;
    const bool manualLevel = stored >= 8 && stored < 8 + manualLevelCount;
    // With four automatic and two manual levels, a stored 5 names no level; the last position is
    // 5, so the result is 9. Without levels this would be -1, which is why that case returns
    // early.
    const int lastPosition = autoLevelCount + manualLevelCount - 1;
    if (automaticLevel || manualLevel || lastPosition < 0)
        return stored;
    return BoostLevelFromPosition(lastPosition, autoLevelCount);
}
