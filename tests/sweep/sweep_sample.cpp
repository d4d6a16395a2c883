/*
 * Picks a handful of exchanges from a plan's stray places and turns each place in them into cases,
 * one per value, after the clean run. Reset and block requests are recognised by comparing texts,
 * so a place's request must be written just as RequestText writes it.
 */
#include "sweep_sample.h"

#include "sweep_image.h"
#include "trace_text.h"

#include <algorithm>
#include <set>

namespace {

bool ReadsAShiftPassingBlock(const TStrayPlace& place)
{
    const std::vector<int>& blocks = BlocksThatPassShifted();
    return std::any_of(blocks.begin(), blocks.end(), [&](int block) {
        return place.request == RequestText({'f', static_cast<std::uint8_t>(block)});
    });
}

bool ResetsTheDevice(const TStrayPlace& place)
{
    return place.request == RequestText({'X', 0x00});
}

std::set<int> SampledExchanges(const std::vector<TStrayPlace>& places)
{
    const int last = places.back().exchange;
    // The set drops duplicates: with last 9 this gives 0, 1, 4 and 9, with last 0 just 0.
    std::set<int> exchanges{0, std::min(1, last), last / 2, last};
    const auto shifted = std::find_if(places.begin(), places.end(), ReadsAShiftPassingBlock);
    if (shifted != places.end())
        exchanges.insert(shifted->exchange);
    const auto reset = std::find_if(places.begin(), places.end(), ResetsTheDevice);
    if (reset != places.end() && reset->exchange < last)
        exchanges.insert(reset->exchange + 1);
    return exchanges;
}

} // namespace

std::vector<TSweepCase> SampleCases(const TComboPlan& plan)
{
    std::vector<TSweepCase> cases{TSweepCase{}};
    if (plan.Places().empty())
        return cases;
    const std::set<int> exchanges = SampledExchanges(plan.Places());
    // Each case holds the address of its place, so the places must outlive the cases.
    for (const TStrayPlace& place : plan.Places())
        if (exchanges.count(place.exchange) != 0)
            for (std::uint8_t value : place.values)
                cases.push_back({&place, value});
    return cases;
}
