/*
 * Computes, checks and stores the CRC of the setup area, 498 - 291 + 1 = 208 bytes. The stored CRC
 * lies just behind that range, so writing it doesn't change the result.
 */
#include "sim/eeprom_map.h"

#include "sim/setup_crc.h"

uint16_t ComputeSetupCrc(const EepromImage& image)
{
    return SetupCrc16(image.data() + NvxEeprom::CrcFirst, NvxEeprom::CrcLast - NvxEeprom::CrcFirst + 1);
}

bool SetupCrcMatches(const EepromImage& image)
{
    // High byte first: 0x12 and 0x34 give 0x1234.
    const unsigned stored = image[NvxEeprom::CrcHigh] * 256u + image[NvxEeprom::CrcLow];
    return stored == ComputeSetupCrc(image);
}

void StoreSetupCrc(EepromImage& image)
{
    const uint16_t crc = ComputeSetupCrc(image);
    image[NvxEeprom::CrcHigh] = static_cast<uint8_t>(crc >> 8);
    image[NvxEeprom::CrcLow] = static_cast<uint8_t>(crc & 0xFF);
}
