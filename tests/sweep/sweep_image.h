#pragma once
#include "sim/eeprom_map.h"

#include <vector>

// The device's EEPROM in every case: a distinct image, with a few blocks
// whose reply, shifted one byte on by a stray byte in front of it, still
// passes its sum: that is what a spliced block looks like when the sum
// cannot tell it, so the sweep needs them in both the connect read's blocks
// (0..36) and the editor's (36..62).
EepromImage SweepImage();
const std::vector<int>& BlocksThatPassShifted();
