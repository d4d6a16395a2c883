#pragma once
#include <cstddef>
#include <cstdint>

// CRC-16 that protects the user setups in the device EEPROM: polynomial
// 0x8005, bits shifted in most significant first, register preset to 0xFFFF,
// two zero bytes fed after the data, no final XOR.
uint16_t SetupCrcStep(uint16_t reg, uint8_t byte);
uint16_t SetupCrc16(const uint8_t* data, size_t n);
