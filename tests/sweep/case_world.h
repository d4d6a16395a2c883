#pragma once
#include "device/trqmodule.h"
#include "simulated_device.h"
#include "virtual_owner.h"

#include <cstdint>
#include <optional>

// The program-wide state as the program has it when it starts, put back
// before anything of a case is built: each case starts from the same state
// whatever the case before it left.
class TProgramStart {
public:
    TProgramStart();
};

// Everything one sweep case runs in, built fresh for each: the simulated
// device behind its line, the owner in virtual time, and the device module,
// which is the program's one Module while the case lives.
class TCaseWorld {
public:
    TCaseWorld(const SimOptions& options, const EepromImage& image);
    ~TCaseWorld();
    TCaseWorld(const TCaseWorld&) = delete;
    TCaseWorld& operator=(const TCaseWorld&) = delete;

    TProgramStart programStart;
    TSimulatedDevice device;
    TVirtualOwner owner;
    CTRQBaseModule module;

    // Set by the case runner: when the phase began and when its stray comes.
    std::int64_t phaseStartNs = 0;
    std::optional<std::int64_t> strayAtNs;
    // Set by the phase when the poll cycle it watches begins.
    std::optional<std::int64_t> pollingFromNs;
};
