#pragma once
#include "phase_outcome.h"

#include <cstddef>
#include <vector>

class TCaseWorld;

// One phase of the program's work with the device: what comes before it
// (clean, no stray there) and the phase itself, which the stray falls into,
// and what the oracle looks at after it.
struct TPhase {
    const char* name;
    void (*prelude)(TCaseWorld&);
    void (*body)(TCaseWorld&, TPhaseOutcome&);
    // Where the module's image must match the device's after the phase.
    int imageFrom;
    int imageTo; // exclusive
    // The last index of the replies this phase is about, for a device that
    // pauses before the last byte (one index for all replies of a run).
    std::size_t lastByteIndex;
    bool endsInPolling;       // the live fields and the cycle's progress are judged
    bool checksPcMode;        // an accepted check leaves the device in PC mode
    bool checksWrittenArea;   // the device holds the edited setups, or was not reset
};

const std::vector<TPhase>& Phases();
const TPhase* FindPhase(const char* name);
