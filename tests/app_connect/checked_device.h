#pragma once
#include "sim/nvx_config.h"

// A simulated device of this model with this software version, as the
// device check's tests put them before the program.
inline NvxConfig Device(int model, int major, int minor)
{
    NvxConfig config = NvxConfig::ForModel(model);
    config.swMajor = static_cast<uint8_t>(major);
    config.swMinor = static_cast<uint8_t>(minor);
    return config;
}
