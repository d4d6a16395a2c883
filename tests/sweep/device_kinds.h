#pragma once
#include "sim/sim_options.h"

#include <cstddef>
#include <optional>
#include <vector>

// Where a pausing device stops inside its replies.
enum class TPauseAt {
    Nowhere,
    // Before the last byte. The simulator takes one index for every reply,
    // so each phase names the last index of the replies it is about.
    LastByte,
    FifthByte, // before byte 5 (from 0)
};

// One kind of device the sweep puts the link against: its line, its
// lateness and what it does while it answers.
struct TDeviceKind {
    const char* name;
    std::optional<std::size_t> chunkBytes; // unset: FIFO groups of 8
    int replyDelayMs = 0;
    int pauseMs = 0;
    TPauseAt pauseAt = TPauseAt::Nowhere;
    std::optional<int> gridMs;
    bool ignoresWhileAnswering = false;
    int resetReplyDelayMs = 0;
};

const std::vector<TDeviceKind>& DeviceKinds();
const TDeviceKind* FindDeviceKind(const char* name);

// The model the sweep runs against unless told otherwise: the NVX-4000.
constexpr int SweepModel = 4;

// The simulator's options for a kind; `lastByteIndex` is where a pause before
// the last byte goes in the phase at hand.
SimOptions SimOptionsFor(const TDeviceKind& kind, std::size_t lastByteIndex);
