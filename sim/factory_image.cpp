/*
 * Builds a complete 512-byte EEPROM image for a model. FactoryImage fills it with 0xFF, lets the
 * helpers write their own address ranges and stores the CRC at the end. The model affects just the
 * serial number and the designation; levels and setups are the same for all models.
 */
#include "sim/factory_image.h"

#include <cstring>

#include "sim/nvx_config.h"

namespace {

constexpr int AutoLevels = 8;
constexpr int ManualLevels = 4;

void WriteGeneralParameters(EepromImage& e)
{
    for (int a = 0; a < 20; ++a)
        e[a] = static_cast<uint8_t>(0x10 + a);
    e[NvxEeprom::NumAutoLevels] = AutoLevels;
    e[NvxEeprom::NumManualLevels] = ManualLevels;
    for (int a = 22; a < 30; ++a)
        e[a] = 0;
}

// Bytes 0..13 of a parameter set are transmitter powers and thresholds,
// rising with the level; bytes 14 and 15 its two-character name.
void WriteParameterSet(EepromImage& e, int base, int level, char prefix)
{
    // The highest value is 7 * 24 + 13 * 3 = 207, so the byte doesn't overflow.
    for (int i = 0; i < 14; ++i)
        e[base + i] = static_cast<uint8_t>(level * 24 + i * 3);
    e[base + NvxEeprom::LevelNameOffset] = static_cast<uint8_t>(prefix);
    // One digit is enough for level indexes up to 8; the eight automatic levels become A1 to A8.
    e[base + NvxEeprom::LevelNameOffset + 1] = static_cast<uint8_t>('1' + level);
}

void WriteLevels(EepromImage& e)
{
    // Eight sets of 16 bytes fill 30 to 157 exactly; a ninth would run into the manual sets at
    // 158.
    for (int i = 0; i < AutoLevels; ++i)
        WriteParameterSet(e, NvxEeprom::AutoParameterSet + NvxEeprom::ParameterSetSize * i, i, 'A');
    for (int i = 0; i < ManualLevels; ++i)
        WriteParameterSet(e, NvxEeprom::ManualParameterSet + NvxEeprom::ParameterSetSize * i, i, 'M');
}

void WriteIdentity(EepromImage& e, int model)
{
    // Model 4 gives 104444, which is 0x0197FC and is stored as FC, 97, 01.
    const unsigned serial = 100000u + static_cast<unsigned>(model) * 1111u;
    e[NvxEeprom::SerialNumber] = static_cast<uint8_t>(serial & 0xFF);
    e[NvxEeprom::SerialNumber + 1] = static_cast<uint8_t>((serial >> 8) & 0xFF);
    e[NvxEeprom::SerialNumber + 2] = static_cast<uint8_t>((serial >> 16) & 0xFF);

    char designation[NvxEeprom::DesignationLength + 1];
    // Spaces pad the field: "NVX-4000 Multiplexer" takes 20 of the 24 characters. Name and suffix
    // together must not exceed 24, and no terminator is stored.
    std::memset(designation, ' ', NvxEeprom::DesignationLength);
    const char* name = SimModelName(model);
    const char* suffix = " Multiplexer";
    std::memcpy(designation, name, std::strlen(name));
    std::memcpy(designation + std::strlen(name), suffix, std::strlen(suffix));
    std::memcpy(e.data() + NvxEeprom::Designation, designation, NvxEeprom::DesignationLength);

    e[NvxEeprom::ManufDay] = 14;
    e[NvxEeprom::ManufMonth] = 3;
    e[NvxEeprom::ManufYear] = 19;
}

// Setup s, channel c: a mix of automatic and manual channels, light and
// dark switching, so that the setups differ from one another.
uint8_t FactoryChannelMode(int s, int c)
{
    // Setups 2 and 6 are manual, with the level in the low bits: setup 2, channel 3 gives 0x08 | 1
    // = 0x09.
    if (s % 4 == 2)
        return static_cast<uint8_t>(0x08 | ((s + c) % ManualLevels));
    uint8_t mode = static_cast<uint8_t>((s + c) % AutoLevels);
    // Dark switching for setups 1 and 5.
    if (s % 4 == 1)
        mode |= 0x10;
    // The one channel that is switched off, with mode 0x26.
    if (s == 7 && c == 7)
        mode |= 0x20;
    return mode;
}

void WriteUserSetups(EepromImage& e)
{
    for (int s = 0; s < NvxEeprom::SetupCount; ++s) {
        // A record is eight channels of three bytes plus one more byte. The last one starts at 466
        // and ends at 490, just before BoostLevel.
        const int base = NvxEeprom::UserSetups + NvxEeprom::SetupRecordSize * s;
        for (int c = 0; c < NvxEeprom::SetupChannels; ++c) {
            e[base + 3 * c] = FactoryChannelMode(s, c);
            // The remainder keeps the value within 0 to 100: setup 7, channel 7 gives 105 % 101 =
            // 4.
            e[base + 3 * c + 1] = static_cast<uint8_t>(s == 0 ? 50 : (10 * s + 5 * c) % 101);
            e[base + 3 * c + 2] = 0;
        }
        e[base + 24] = 0;
    }
    e[NvxEeprom::BoostLevel] = 7;
    e[NvxEeprom::DelayIndex] = 4;
    for (int a = 493; a <= 498; ++a)
        e[a] = 0;
}

} // namespace

EepromImage FactoryImage(int model)
{
    EepromImage e;
    // After all steps only 501 to 511 still hold this fill value.
    e.fill(0xFF);
    WriteGeneralParameters(e);
    WriteLevels(e);
    e[222] = 0;
    e[223] = 0;
    for (int a = 224; a < 244; ++a)
        if (a < NvxEeprom::SerialNumber || a > NvxEeprom::SerialNumber + 2)
            e[a] = 0;
    WriteIdentity(e, model);
    for (int a = 271; a <= 290; ++a)
        e[a] = 0;
    WriteUserSetups(e);
    // Has to follow WriteUserSetups, because the CRC covers the bytes written there.
    StoreSetupCrc(e);
    return e;
}
