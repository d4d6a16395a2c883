/*
 * Plans and runs the cases of one phase on one kind of device. The constructor does the clean run,
 * and both the stray places and the time limit of the later runs come from it. Cases are numbered
 * with the clean run as 0, then place by place and value by value.
 */
#include "combo_plan.h"

#include "device_kinds.h"
#include "phases.h"

#include <algorithm>

namespace {

// The clean run has all the time a phase could need.
constexpr std::int64_t CleanLimitNs = 600000000000;

} // namespace

// The members are initialised in the order of their declaration, so clean_ has to stay declared
// before places_ and limitNs_.
TComboPlan::TComboPlan(const TDeviceKind& kind, const TPhase& phase)
    : kind_(kind), phase_(phase), clean_(RunCase(kind, phase, std::nullopt, CleanLimitNs)),
      places_(StrayPlaces(clean_)), limitNs_(PhaseLimitNs(clean_.endNs - clean_.phaseStartNs))
{
}

std::vector<TSweepCase> TComboPlan::Cases() const
{
    std::vector<TSweepCase> cases{TSweepCase{}};
    // The cases point into places_, so they are valid only as long as this plan lives.
    for (const TStrayPlace& place : places_)
        for (std::uint8_t value : place.values)
            cases.push_back({&place, value});
    return cases;
}

TCaseVerdict TComboPlan::Run(const TSweepCase& sweepCase) const
{
    return RunTraced(sweepCase).verdict;
}

TCaseRun TComboPlan::RunTraced(const TSweepCase& sweepCase) const
{
    if (!sweepCase.place)
        return clean_;
    TCaseRun run = RunCase(kind_, phase_, TStray{sweepCase.value, sweepCase.place->atNs}, limitNs_);
    if (sweepCase.place->beyondReach && run.verdict.Failed())
        run.verdict.PutBeyondReach();
    return run;
}

long TComboPlan::IndexOf(const TSweepCase& sweepCase) const
{
    if (!sweepCase.place)
        return 0;
    long index = 1;
    // Ends only on a place of this very plan. With places of 3 and 2 values, the second value of
    // the second place is 1 + 3 + 1 = 5.
    for (const TStrayPlace* place = places_.data(); place != sweepCase.place; ++place)
        index += static_cast<long>(place->values.size());
    const std::vector<std::uint8_t>& values = sweepCase.place->values;
    return index + static_cast<long>(std::find(values.begin(), values.end(), sweepCase.value) - values.begin());
}

QString TComboPlan::Describe(const TSweepCase& sweepCase) const
{
    const QString combo = QStringLiteral("%1 | %2").arg(QLatin1String(kind_.name), QLatin1String(phase_.name));
    if (!sweepCase.place)
        return combo + QStringLiteral(" | clean run");
    const TStrayPlace& place = *sweepCase.place;
    return combo + QStringLiteral(" | #%1 %2 | %3 | 0x%4")
                       .arg(place.exchange)
                       .arg(place.request, place.place)
                       .arg(sweepCase.value, 2, 16, QLatin1Char('0'));
}
