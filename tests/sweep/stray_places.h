#pragma once
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

struct TCaseRun;

// One moment beside one of the phase's exchanges where a stray byte goes,
// with the values it is tried with there.
struct TStrayPlace {
    int exchange;        // the phase's request, counted from 0
    QString request;     // "f 0b"
    QString place;       // where beside it: "mid-request", "behind +3", ...
    std::int64_t atNs;
    std::vector<std::uint8_t> values;
    std::optional<std::uint8_t> passingValue; // makes the shifted block there pass its sum
    std::optional<std::uint8_t> awaitedByte;  // the one-byte reply awaited there
};

// The places of a phase, found from its clean run: the clean run's times
// hold in every case up to its stray, for the case runs the same until then.
std::vector<TStrayPlace> StrayPlaces(const TCaseRun& clean);
