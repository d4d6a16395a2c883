#pragma once
#include "line_trace.h"

#include <cstdint>
#include <optional>
#include <vector>

struct TCaseRun;

// One request the program sent in a phase, as a clean run shows it: when it
// was on the line, the chunks that reached the program before the next
// request, and what the device answered.
struct TPhaseExchange {
    std::vector<std::uint8_t> request;
    std::int64_t sentNs;
    std::int64_t endNs; // its last byte through the line
    std::vector<TLineTrace::TChunk> chunks;
    std::optional<std::vector<std::uint8_t>> reply;
};

std::vector<TPhaseExchange> PhaseExchanges(const TCaseRun& clean);
