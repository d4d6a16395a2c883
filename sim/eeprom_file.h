#pragma once
#include <string>

#include "sim/eeprom_map.h"

// The simulated EEPROM kept in a file of exactly 512 bytes, so that a
// device keeps what was written to it from one run to the next.
struct EepromLoad {
    bool found = false;   // false: no such file, start from the factory image
    EepromImage image{};
    std::string error;    // the file exists but cannot be used
};

EepromLoad LoadEepromFile(const std::string& path);
// Writes a temporary file and renames it, so a crash never leaves half a file.
std::string SaveEepromFile(const std::string& path, const EepromImage& image);
