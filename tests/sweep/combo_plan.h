#pragma once
#include "case_runner.h"
#include "stray_places.h"

#include <QString>

#include <cstdint>
#include <vector>

struct TDeviceKind;
struct TPhase;

// One case of a phase on a kind of device: the clean run (no place) or one
// stray value at one place.
struct TSweepCase {
    const TStrayPlace* place = nullptr;
    std::uint8_t value = 0;
};

// A phase on a kind of device: its clean run, the places found from it, and
// every case they make.
class TComboPlan {
public:
    TComboPlan(const TDeviceKind& kind, const TPhase& phase);

    const TDeviceKind& Kind() const { return kind_; }
    const TPhase& Phase() const { return phase_; }
    const TCaseRun& Clean() const { return clean_; }
    const std::vector<TStrayPlace>& Places() const { return places_; }
    std::vector<TSweepCase> Cases() const;

    TCaseVerdict Run(const TSweepCase& sweepCase) const;
    // The same, with its trace.
    TCaseRun RunTraced(const TSweepCase& sweepCase) const;
    // Where the case stands in Cases(), which numbers it for --trace.
    long IndexOf(const TSweepCase& sweepCase) const;
    // "late 40 | main-cycle | #12 d 00 | behind +3 | 0x55"
    QString Describe(const TSweepCase& sweepCase) const;

private:
    const TDeviceKind& kind_;
    const TPhase& phase_;
    TCaseRun clean_;
    std::vector<TStrayPlace> places_;
    std::int64_t limitNs_;
};
