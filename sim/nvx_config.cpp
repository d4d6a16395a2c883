/*
 * Maps a model number to its default identity, slot count and name.
 */
#include "sim/nvx_config.h"

NvxConfig NvxConfig::ForModel(int model)
{
    NvxConfig c;
    c.model = model;
    // Models 1 and 2 know software up to 3.11, the others up to 3.14.
    c.swMajor = 3;
    c.swMinor = (model == 1 || model == 2) ? 11 : 14;
    // Channels can be fewer than the slots of SlotCount: model 1 has 6 in 8 slots, model 5 has 3
    // in 4.
    switch (model) {
    case 1: c.channelCount = 6; break;
    case 2: c.channelCount = 8; break;
    case 3: c.channelCount = 2; break;
    case 5: c.channelCount = 3; break;
    default: c.channelCount = 4; break;
    }
    return c;
}

// Determines the layout of the poll replies; unknown models get the eight-slot one.
int SlotCount(int model)
{
    if (model == 3)
        return 2;
    if (model == 4 || model == 5)
        return 4;
    return 8;
}

const char* SimModelName(int model)
{
    switch (model) {
    case 1: return "NVX-6000";
    case 2: return "NVX-8000";
    case 3: return "NVX-2000";
    case 4: return "NVX-4000";
    case 5: return "NVX-3000";
    default: return "NVX";
    }
}
