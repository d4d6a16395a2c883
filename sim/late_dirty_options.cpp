/*
 * Gathers the options of a late or dirty device and fills a LateDevice and a DirtyDevice from
 * them. The two tables drive both the getopt entries and Take, which puts numbers in numbers_ and
 * passes other ids on to TakeText for request letters and stray places. Each value is checked
 * alone as it comes; Build, called after the last Take, checks the combinations and returns the
 * first message it meets.
 */
#include "sim/late_dirty_options.h"

#include "sim/option_number.h"
#include "sim/request_parser.h"

namespace {

// GetoptEntries gives these to getopt as the value to return, so they start above the character
// codes of one-letter options.
enum Id {
    ReplyDelayMs = 2000, PauseMs, PauseBefore, GridMs, AppendBytes, AppendTo,
    StrayBefore, StrayAfter, StrayValue, StrayGapMs, ResetReplyDelayMs, IgnoreWhileAnswering,
};

struct NumberOption {
    int id;
    const char* name;
    long lo;
    long hi;
};

// The limits are inclusive and checked in Take, which is why Build can narrow the numbers to int,
// size_t or uint8_t without loss.
const NumberOption NumberOptions[] = {
    {ReplyDelayMs, "reply-delay-ms", 0, 1000},
    {ResetReplyDelayMs, "reset-reply-delay-ms", 0, 1000},
    {PauseMs, "pause-ms", 0, 1000},
    {PauseBefore, "pause-before", 1, 255},
    {GridMs, "grid-ms", 1, 1000},
    {AppendBytes, "append-bytes", 1, 16},
    {StrayValue, "stray-value", 0, 255},
    {StrayGapMs, "stray-gap-ms", 0, 1000},
};

struct TextOption {
    int id;
    const char* name;
};

const TextOption TextOptions[] = {
    {AppendTo, "append-to"},
    {StrayBefore, "stray-before"},
    {StrayAfter, "stray-after"},
};

// The table is taken by reference to keep its length N, so a row added to either table is searched
// without a count to update.
template <typename Option, size_t N>
const Option* FindOption(const Option (&table)[N], int id)
{
    for (const Option& o : table)
        if (o.id == id)
            return &o;
    return nullptr;
}

bool AreRequestLetters(const std::string& text)
{
    // A negative parameter count marks a byte that starts no request; one such letter refuses the
    // whole text.
    for (const char c : text)
        if (RequestParser::ParameterCount(static_cast<uint8_t>(c)) < 0)
            return false;
    return !text.empty();
}

// A request letter, maybe followed by its first parameter byte: "f", "f62".
std::optional<RequestKind> ParseRequestKind(const std::string& text)
{
    if (text.empty() || RequestParser::ParameterCount(static_cast<uint8_t>(text[0])) < 0)
        return std::nullopt;
    RequestKind kind{static_cast<uint8_t>(text[0]), std::nullopt};
    if (text.size() == 1)
        return kind;
    // The rest of the text is the parameter, decimal or with 0x: "f62" and "f0x3E" both give the
    // letter f with parameter 62. Without a parameter the kind keeps nullopt, which is distinct
    // from parameter 0.
    const auto parameter = ParseOptionNumber(text.c_str() + 1, 0, 255);
    if (!parameter)
        return std::nullopt;
    kind.parameter = static_cast<uint8_t>(*parameter);
    return kind;
}

// KIND:N, the nth request of a kind.
std::optional<OneStray> ParseStrayPlace(const std::string& text, bool before)
{
    // "f62:3" splits into the kind "f62" and the number 3. Counting starts at 1, so "f:0" is
    // refused, as is text without a colon.
    const size_t colon = text.find(':');
    if (colon == std::string::npos)
        return std::nullopt;
    const auto kind = ParseRequestKind(text.substr(0, colon));
    const auto nth = ParseOptionNumber(text.c_str() + colon + 1, 1, 1L << 30);
    if (!kind || !nth)
        return std::nullopt;
    return OneStray{before, *kind, *nth};
}

} // namespace

std::vector<option> LateDirtyOptions::GetoptEntries()
{
    std::vector<option> entries;
    for (const NumberOption& o : NumberOptions)
        entries.push_back({o.name, required_argument, nullptr, o.id});
    for (const TextOption& o : TextOptions)
        entries.push_back({o.name, required_argument, nullptr, o.id});
    entries.push_back({"ignore-while-answering", no_argument, nullptr, IgnoreWhileAnswering});
    return entries;
}

bool LateDirtyOptions::Take(int id, const char* value, std::string& error)
{
    // The flag carries no value and stands in neither table, so it is dealt with before the
    // lookups.
    if (id == IgnoreWhileAnswering) {
        ignoreWhileAnswering_ = true;
        return true;
    }
    const NumberOption* o = FindOption(NumberOptions, id);
    if (!o)
        return TakeText(id, value, error);
    // True means only that the option was recognised; a bad value shows in `error` alone. When an
    // option is repeated, the last good number wins.
    if (const auto number = ParseOptionNumber(value, o->lo, o->hi))
        numbers_[id] = *number;
    else
        error = BadOptionValue(o->name, value);
    return true;
}

bool LateDirtyOptions::TakeText(int id, const char* value, std::string& error)
{
    // The value is turned into a std::string below and so must not be null; required_argument in
    // the entries makes getopt supply one.
    const TextOption* o = FindOption(TextOptions, id);
    if (!o)
        return false;
    bool good = true;
    if (id == AppendTo) {
        good = AreRequestLetters(value);
        appendTo_ = value;
    } else {
        stray_ = ParseStrayPlace(value, id == StrayBefore);
        good = stray_.has_value();
        // Counted apart from stray_, which holds just the latest place: with --stray-before f:1
        // --stray-after f:2 the count is 2, and BuildStray can refuse what stray_ alone would
        // hide.
        ++strayPlaces_;
    }
    if (!good)
        error = BadOptionValue(o->name, value);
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
    // A message from the late part ends the build before `dirty` is touched, but `late` may be
    // partly filled by then, so neither is to be used after an error.
    const std::string error = BuildLate(late);
    return error.empty() ? BuildDirty(dirty) : error;
}

std::string LateDirtyOptions::BuildLate(LateDevice& late) const
{
    late.replyDelayMs = static_cast<int>(Number(ReplyDelayMs).value_or(0));
    late.resetReplyDelayMs = static_cast<int>(Number(ResetReplyDelayMs).value_or(0));
    late.ignoreWhileAnswering = ignoreWhileAnswering_;
    if (const auto gridMs = Number(GridMs))
        late.gridMs = static_cast<int>(*gridMs);
    const auto pauseMs = Number(PauseMs);
    const auto pauseBefore = Number(PauseBefore);
    // Compares presence, not value: --pause-ms 0 counts as given and still needs its partner.
    if (pauseMs.has_value() != pauseBefore.has_value())
        return "--pause-ms and --pause-before go together";
    if (pauseMs)
        late.pause = ReplyPause{static_cast<size_t>(*pauseBefore), static_cast<int>(*pauseMs)};
    return {};
}

std::string LateDirtyOptions::BuildDirty(DirtyDevice& dirty) const
{
    const auto appendBytes = Number(AppendBytes);
    // The check goes one way: --append-bytes without --append-to passes and leaves appendTo empty.
    if (appendTo_ && !appendBytes)
        return "--append-to needs --append-bytes";
    dirty.appendBytes = static_cast<int>(appendBytes.value_or(0));
    dirty.appendTo = appendTo_.value_or("");
    return BuildStray(dirty);
}

std::string LateDirtyOptions::BuildStray(DirtyDevice& dirty) const
{
    const auto value = Number(StrayValue);
    const auto gapMs = Number(StrayGapMs);
    if (strayPlaces_ > 1)
        return "one stray byte only: --stray-before or --stray-after, once";
    // Tests whether the options were given, so even --stray-gap-ms 0 is refused without a place.
    if (!stray_ && (value || gapMs))
        return "--stray-value and --stray-gap-ms need --stray-before or --stray-after";
    dirty.stray = stray_;
    if (dirty.stray) {
        // Without --stray-value the byte keeps the value that OneStray came with from
        // ParseStrayPlace.
        dirty.stray->value = static_cast<uint8_t>(value.value_or(dirty.stray->value));
        dirty.stray->gapMs = static_cast<int>(gapMs.value_or(0));
    }
    return {};
}
