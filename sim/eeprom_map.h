#pragma once
#include <array>
#include <cstdint>

// Addresses of the simulated device's configuration EEPROM. (A copy of the
// program's EepromLayout on purpose: the simulator checks it independently.)
namespace NvxEeprom {
constexpr int Size = 512;
constexpr int BlockSize = 8;
constexpr int BlockCount = 64;
constexpr int NumAutoLevels = 20;
constexpr int NumManualLevels = 21;
constexpr int AutoParameterSet = 30;
constexpr int ManualParameterSet = 158;
constexpr int ParameterSetSize = 16;
constexpr int LevelNameOffset = 14;
constexpr int SerialNumber = 226; // 3 bytes, least significant first
constexpr int Designation = 244;  // 24 characters
constexpr int DesignationLength = 24;
constexpr int ManufDay = 268;
constexpr int ManufMonth = 269;
constexpr int ManufYear = 270; // year - 2000
constexpr int UserSetups = 291;
constexpr int SetupRecordSize = 25;
constexpr int SetupCount = 8;
constexpr int SetupChannels = 8;
constexpr int BoostLevel = 491;
constexpr int DelayIndex = 492;
constexpr int CrcFirst = 291; // the CRC covers 291..498
constexpr int CrcLast = 498;
constexpr int CrcHigh = 499;
constexpr int CrcLow = 500;
} // namespace NvxEeprom

using EepromImage = std::array<uint8_t, NvxEeprom::Size>;

// The CRC over the setup area and whether the stored one matches it.
uint16_t ComputeSetupCrc(const EepromImage& image);
bool SetupCrcMatches(const EepromImage& image);
void StoreSetupCrc(EepromImage& image);
