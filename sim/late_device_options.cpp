/*
 * Gathers the options of a late device and turns them into a LateDevice. GetoptEntries and Take
 * read the same table, so a further number option needs an id, a row there and its use in Build.
 * Take stores the values one by one in numbers_; Build has to come after the last Take, as only
 * then can it tell whether the pause options came as a pair.
 */
#include "sim/late_device_options.h"

#include "sim/option_number.h"

namespace {

// From 2000 on, the ids cannot be mistaken for the character code of a one-letter option.
enum Id { ReplyDelayMs = 2000, PauseMs, PauseBefore, GridMs };

struct NumberOption {
    int id;
    const char* name;
    long lo;
    long hi;
};

const NumberOption NumberOptions[] = {
    {ReplyDelayMs, "reply-delay-ms", 0, 1000},
    {PauseMs, "pause-ms", 0, 1000},
    {PauseBefore, "pause-before", 1, 255},
    {GridMs, "grid-ms", 1, 1000},
};

const NumberOption* FindNumberOption(int id)
{
    for (const NumberOption& o : NumberOptions)
        if (o.id == id)
            return &o;
    return nullptr;
}

} // namespace

std::vector<option> LateDeviceOptions::GetoptEntries()
{
    std::vector<option> entries;
    for (const NumberOption& o : NumberOptions)
        entries.push_back({o.name, required_argument, nullptr, o.id});
    return entries;
}

bool LateDeviceOptions::Take(int id, const char* value, std::string& error)
{
    const NumberOption* o = FindNumberOption(id);
    if (!o)
        return false;
    // A bad value still returns true, as the option is known here; only `error` tells the caller.
    // A value taken earlier stays in numbers_.
    if (const auto number = ParseOptionNumber(value, o->lo, o->hi))
        numbers_[id] = *number;
    else
        error = BadOptionValue(o->name, value);
    return true;
}

std::optional<long> LateDeviceOptions::Number(int id) const
{
    const auto it = numbers_.find(id);
    if (it == numbers_.end())
        return std::nullopt;
    return it->second;
}

std::string LateDeviceOptions::Build(LateDevice& device) const
{
    device.replyDelayMs = static_cast<int>(Number(ReplyDelayMs).value_or(0));
    if (const auto gridMs = Number(GridMs))
        device.gridMs = static_cast<int>(*gridMs);
    const auto pauseMs = Number(PauseMs);
    const auto pauseBefore = Number(PauseBefore);
    if (pauseMs.has_value() != pauseBefore.has_value())
        return "--pause-ms and --pause-before go together";
    if (pauseMs)
        device.pause = ReplyPause{static_cast<size_t>(*pauseBefore), static_cast<int>(*pauseMs)};
    return {};
}
