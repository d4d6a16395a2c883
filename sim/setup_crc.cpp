/*
 * Computes the CRC bit by bit in a 16-bit shift register.
 */
#include "sim/setup_crc.h"

uint16_t SetupCrcStep(uint16_t reg, uint8_t byte)
{
    unsigned r = reg;
    for (int bit = 7; bit >= 0; --bit) {
        const bool carry = (r & 0x8000u) != 0;
        r = ((r << 1) | ((byte >> bit) & 1u)) & 0xFFFFu;
        if (carry)
            r ^= 0x8005u;
    }
    return static_cast<uint16_t>(r);
}

uint16_t SetupCrc16(const uint8_t* data, size_t n)
{
    uint16_t reg = 0xFFFF;
    for (size_t i = 0; i < n; ++i)
        reg = SetupCrcStep(reg, data[i]);
    // Data bits enter at the low end, so sixteen zero bits must push the last ones through.
    reg = SetupCrcStep(reg, 0);
    return SetupCrcStep(reg, 0);
}
