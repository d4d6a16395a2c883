/*
 * Holds the table of device kinds the sweep runs against and turns an entry into simulator
 * options. Small builders each start from a named entry with everything else at its default and
 * set one trait, so a kind differs from the plain device in a single respect, apart from the
 * ignoring ones, which are late as well. The phase adds the one thing a kind cannot know, the
 * index of its replies' last byte.
 */
#include "device_kinds.h"

#include "named_table.h"

namespace {

TDeviceKind Named(const char* name)
{
    TDeviceKind kind{};
    kind.name = name;
    return kind;
}

TDeviceKind Prompt(const char* name, std::size_t chunkBytes)
{
    TDeviceKind kind = Named(name);
    kind.chunkBytes = chunkBytes;
    return kind;
}

TDeviceKind Late(const char* name, int delayMs, bool ignoring = false)
{
    TDeviceKind kind = Named(name);
    kind.replyDelayMs = delayMs;
    kind.ignoresWhileAnswering = ignoring;
    return kind;
}

TDeviceKind Pausing(const char* name, int ms, TPauseAt at)
{
    TDeviceKind kind = Named(name);
    kind.pauseMs = ms;
    kind.pauseAt = at;
    return kind;
}

TDeviceKind Gridded(const char* name, int gridMs)
{
    TDeviceKind kind = Named(name);
    kind.gridMs = gridMs;
    return kind;
}

TDeviceKind LateAfterReset(const char* name, int ms)
{
    TDeviceKind kind = Named(name);
    kind.resetReplyDelayMs = ms;
    return kind;
}

std::vector<TDeviceKind> AllKinds()
{
    // The names are lookup keys and a search returns the first match, so each must stay unique.
    // They are not built from the numbers beside them: changing a delay means changing its name
    // too.
    return {
        Prompt("prompt/1", 1),
        Prompt("prompt/8", 8),
        Prompt("prompt/10", 10),
        Late("late 5", 5),
        Late("late 40", 40),
        Late("late 100", 100),
        Late("late 200", 200),
        Pausing("pause 3/last", 3, TPauseAt::LastByte),
        Pausing("pause 8/last", 8, TPauseAt::LastByte),
        Pausing("pause 15/last", 15, TPauseAt::LastByte),
        Pausing("pause 30/last", 30, TPauseAt::LastByte),
        Pausing("pause 60/last", 60, TPauseAt::LastByte),
        Pausing("pause 15/byte5", 15, TPauseAt::FifthByte),
        Pausing("pause 60/byte5", 60, TPauseAt::FifthByte),
        Gridded("grid 16", 16),
        Gridded("grid 40", 40),
        Late("ignoring 5", 5, true),
        Late("ignoring 40", 40, true),
        LateAfterReset("reset-late 150", 150),
    };
}

// Only LastByte uses the phase's index: with lastByteIndex 9, "pause 30/last" gives a pause of 30
// ms at byte 9, while "pause 60/byte5" stays at byte 5 in every phase.
std::optional<ReplyPause> PauseOf(const TDeviceKind& kind, std::size_t lastByteIndex)
{
    switch (kind.pauseAt) {
    case TPauseAt::Nowhere: return std::nullopt;
    case TPauseAt::LastByte: return ReplyPause{lastByteIndex, kind.pauseMs};
    case TPauseAt::FifthByte: return ReplyPause{5, kind.pauseMs};
    }
    return std::nullopt;
}

} // namespace

const std::vector<TDeviceKind>& DeviceKinds()
{
    // Built on the first call and kept, so pointers from FindDeviceKind and references held by
    // plans stay valid.
    static const std::vector<TDeviceKind> kinds = AllKinds();
    return kinds;
}

const TDeviceKind* FindDeviceKind(const char* name)
{
    return FindByName(DeviceKinds(), name);
}

SimOptions SimOptionsFor(const TDeviceKind& kind, std::size_t lastByteIndex)
{
    SimOptions options;
    options.config = NvxConfig::ForModel(SweepModel);
    options.pacing = true;
    options.chunkBytes = kind.chunkBytes;
    options.late.replyDelayMs = kind.replyDelayMs;
    options.late.pause = PauseOf(kind, lastByteIndex);
    options.late.gridMs = kind.gridMs;
    options.late.ignoreWhileAnswering = kind.ignoresWhileAnswering;
    options.late.resetReplyDelayMs = kind.resetReplyDelayMs;
    return options;
}
