#include "sim/late_dirty_options.h"

#include "sim/option_number.h"
#include "sim/request_parser.h"

namespace {

enum Id { ReplyDelayMs = 2000, PauseMs, PauseBefore, GridMs, AppendBytes, AppendTo };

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
    {AppendBytes, "append-bytes", 1, 16},
};

struct TextOption {
    int id;
    const char* name;
};

const TextOption TextOptions[] = {
    {AppendTo, "append-to"},
};

const NumberOption* FindNumberOption(int id)
{
    for (const NumberOption& o : NumberOptions)
        if (o.id == id)
            return &o;
    return nullptr;
}

bool AreRequestLetters(const std::string& text)
{
    for (const char c : text)
        if (RequestParser::ParameterCount(static_cast<uint8_t>(c)) < 0)
            return false;
    return !text.empty();
}

} // namespace

std::vector<option> LateDirtyOptions::GetoptEntries()
{
    std::vector<option> entries;
    for (const NumberOption& o : NumberOptions)
        entries.push_back({o.name, required_argument, nullptr, o.id});
    for (const TextOption& o : TextOptions)
        entries.push_back({o.name, required_argument, nullptr, o.id});
    return entries;
}

bool LateDirtyOptions::Take(int id, const char* value, std::string& error)
{
    const NumberOption* o = FindNumberOption(id);
    if (!o)
        return TakeText(id, value, error);
    if (const auto number = ParseOptionNumber(value, o->lo, o->hi))
        numbers_[id] = *number;
    else
        error = BadOptionValue(o->name, value);
    return true;
}

bool LateDirtyOptions::TakeText(int id, const char* value, std::string& error)
{
    if (id != AppendTo)
        return false;
    if (AreRequestLetters(value))
        appendTo_ = value;
    else
        error = BadOptionValue("append-to", value);
    return true;
}

std::optional<long> LateDirtyOptions::Number(int id) const
{
    const auto it = numbers_.find(id);
    if (it == numbers_.end())
        return std::nullopt;
    return it->second;
}

std::string LateDirtyOptions::Build(LateDevice& late, DirtyDevice& dirty) const
{
    const std::string error = BuildLate(late);
    return error.empty() ? BuildDirty(dirty) : error;
}

std::string LateDirtyOptions::BuildLate(LateDevice& late) const
{
    late.replyDelayMs = static_cast<int>(Number(ReplyDelayMs).value_or(0));
    if (const auto gridMs = Number(GridMs))
        late.gridMs = static_cast<int>(*gridMs);
    const auto pauseMs = Number(PauseMs);
    const auto pauseBefore = Number(PauseBefore);
    if (pauseMs.has_value() != pauseBefore.has_value())
        return "--pause-ms and --pause-before go together";
    if (pauseMs)
        late.pause = ReplyPause{static_cast<size_t>(*pauseBefore), static_cast<int>(*pauseMs)};
    return {};
}

std::string LateDirtyOptions::BuildDirty(DirtyDevice& dirty) const
{
    const auto appendBytes = Number(AppendBytes);
    if (appendTo_ && !appendBytes)
        return "--append-to needs --append-bytes";
    dirty.appendBytes = static_cast<int>(appendBytes.value_or(0));
    dirty.appendTo = appendTo_.value_or("");
    return {};
}
