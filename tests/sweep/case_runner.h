#pragma once
#include "case_verdict.h"
#include "line_trace.h"

#include <cstdint>
#include <optional>

struct TDeviceKind;
struct TPhase;

// The one stray byte of a case: its value and when it is on the wire.
struct TStray {
    std::uint8_t value;
    std::int64_t atNs;
};

// One case run from a fresh module and device: the way to the phase
// (clean), the phase with its stray, and the oracle's verdict.
struct TCaseRun {
    TLineTrace trace;
    std::int64_t phaseStartNs = 0;
    long phaseStartOrder = 0; // the first of the trace's entries that belong to the phase
    std::int64_t endNs = 0;
    TCaseVerdict verdict;
};

// How long a case's phase may run: 20 s, or on a device so late that its
// clean run takes long (a transfer to a device 200 ms late takes 45 s), four
// times that: the program may ask a whole sequence twice, and read back
// and write again what a transfer missed.
std::int64_t PhaseLimitNs(std::int64_t cleanPhaseNs);

TCaseRun RunCase(const TDeviceKind& kind, const TPhase& phase, std::optional<TStray> stray,
                 std::int64_t phaseLimitNs);
