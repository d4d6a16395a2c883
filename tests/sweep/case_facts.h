#pragma once
#include "module_snapshot.h"
#include "phase_outcome.h"
#include "sim/eeprom_map.h"

#include <cstdint>
#include <optional>
#include <string>

class TCaseWorld;
class TTakeWatch;
struct TPhase;

// All the oracle looks at once a case has run.
struct TCaseFacts {
    const TPhase& phase;
    const TCaseWorld& world;
    const TPhaseOutcome& outcome;
    const TModuleSnapshot& before;
    const TTakeWatch& takes;
    std::optional<std::int64_t> strayAtNs;
    std::int64_t endNs;
    // What the device must hold after a transfer: the edited area with its checksum.
    std::optional<EepromImage> intended;
    // Why the program would have hung, when it would have.
    std::optional<std::string> hang;
};
