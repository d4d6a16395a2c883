#include "sweep_sample.h"

#include "sweep_image.h"
#include "trace_text.h"

#include <algorithm>
#include <functional>

namespace {

using TPlaceTest = std::function<bool(const TStrayPlace&)>;

const TStrayPlace* LastPlace(const TComboPlan& plan, const TPlaceTest& test)
{
    const std::vector<TStrayPlace>& places = plan.Places();
    const auto found = std::find_if(places.rbegin(), places.rend(), test);
    return found == places.rend() ? nullptr : &*found;
}

const TStrayPlace* FirstPlace(const TComboPlan& plan, const TPlaceTest& test)
{
    const std::vector<TStrayPlace>& places = plan.Places();
    const auto found = std::find_if(places.begin(), places.end(), test);
    return found == places.end() ? nullptr : &*found;
}

bool ReadsAShiftPassingBlock(const TStrayPlace& place)
{
    const std::vector<int>& blocks = BlocksThatPassShifted();
    return std::any_of(blocks.begin(), blocks.end(), [&](int block) {
        return place.request == RequestText({'f', static_cast<std::uint8_t>(block)});
    });
}

void AddCase(std::vector<TSweepCase>& cases, const TStrayPlace* place, std::uint8_t value)
{
    if (place)
        cases.push_back({place, value});
}

} // namespace

std::vector<TSweepCase> SampleCases(const TComboPlan& plan)
{
    std::vector<TSweepCase> cases{TSweepCase{}};
    if (plan.Places().empty())
        return cases;
    const int middle = plan.Places().back().exchange / 2;
    auto at = [middle](const char* label) {
        return [middle, label](const TStrayPlace& place) {
            return place.exchange == middle && place.place.startsWith(QLatin1String(label));
        };
    };
    const TStrayPlace* shifted = FirstPlace(plan, [](const TStrayPlace& place) {
        return place.passingValue && place.place == QLatin1String("request end +0.3") && ReadsAShiftPassingBlock(place);
    });
    AddCase(cases, shifted, shifted ? *shifted->passingValue : 0);
    AddCase(cases, LastPlace(plan, at("inside")), 0x55);
    const TStrayPlace* behind = FirstPlace(plan, at("behind +3"));
    AddCase(cases, behind, behind && behind->awaitedByte ? *behind->awaitedByte : 0x55);
    AddCase(cases, FirstPlace(plan, at("reply -0.5")), 0xFF);
    AddCase(cases, FirstPlace(plan, at("behind +1.5")), 0x00);
    return cases;
}
