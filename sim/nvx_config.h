#pragma once
#include <cstdint>

// What the simulated multiplexer reports about itself. ForModel() gives a
// device that the program accepts without any message.
struct NvxConfig {
    int model = 4;               // 1 NVX-6000, 2 NVX-8000, 3 NVX-2000, 4 NVX-4000, 5 NVX-3000
    uint8_t swMajor = 3;
    uint8_t swMinor = 14;
    uint8_t productFamily = 2;
    uint8_t channelCount = 4;    // what 'I' 1 reports; may be any value
    uint8_t setupState = 0x01;   // low nibble 8: user setup invalid, 2: not in normal mode
    uint8_t errorFlags = 0x00;   // 0x01 internal checksum, 0x04 user-setup checksum
    uint8_t currentSetup = 0x00; // bits 0..2 setup number, 0x08 slave
    uint8_t partnerCode = 3;     // 3: no partner device

    static NvxConfig ForModel(int model);
};

// Number of channel slots in the poll replies of a model.
int SlotCount(int model);

// "NVX-4000" and so on; "NVX" for an unknown model.
const char* SimModelName(int model);
