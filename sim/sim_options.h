#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "sim/dirty_device.h"
#include "sim/late_device.h"
#include "sim/nvx_config.h"

// Deliberate misbehaviour for tests of the program's error handling.
struct SimFaults {
    std::optional<long> muteAfter;      // answer nothing after this many requests
    std::optional<int> badSumBlock;     // first read of this block carries a wrong sum
    bool split = false;                 // each reply in several chunks, a few ms apart
    bool extraByte = false;             // one stray byte after each reply
    int noiseMs = 3000;                 // length of a burst of line noise
    std::optional<long> noiseAfter;     // one burst once this many requests were answered
};

struct SimOptions {
    NvxConfig config;
    std::string eepromFile;
    std::string linkPath;
    bool pacing = true;
    // Bytes per write on the pseudo-terminal; unset: a paced reply in FIFO
    // groups, an unpaced one in a single write.
    std::optional<size_t> chunkBytes;
    SimFaults faults;
    LateDevice late;
    DirtyDevice dirty;
    bool help = false;
};

struct ParsedOptions {
    SimOptions options;
    std::string error;   // empty when the command line was fine
};

ParsedOptions ParseSimOptions(int argc, char** argv);
std::string SimUsage(const char* program);
