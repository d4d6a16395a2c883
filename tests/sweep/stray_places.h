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
    // Beyond what any link can do: the stray comes before the first reply of
    // a device nothing is known of yet (a new connection, a device just
    // reset), and that reply begins later after the stray than the quiet gap
    // such a device is given. Its failures are the link's limit.
    bool beyondReach = false;
};

// The places of a phase, found from its clean run: the clean run's times
// hold in every case up to its stray, for the case runs the same until then.
std::vector<TStrayPlace> StrayPlaces(const TCaseRun& clean);
