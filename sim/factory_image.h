#pragma once
#include "sim/eeprom_map.h"

// The EEPROM contents of a device as it leaves the factory: eight automatic
// and four manual levels with names, identity data and eight valid user
// setups protected by their CRC.
EepromImage FactoryImage(int model);
