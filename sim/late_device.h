#pragma once
#include <cstddef>
#include <optional>

// A firmware that stops for a while in the middle of a reply.
struct ReplyPause {
    size_t beforeByte; // counted from 0; replies no longer than this go out whole
    int ms;
};

// How late a device and its line are, as real ones can be: a slow firmware,
// a serial bridge over a network, a USB adapter's latency timer, a firmware
// still starting up after a reset, a half-duplex RS-485 converter that
// cannot listen while the device talks.
struct LateDevice {
    int replyDelayMs = 0; // every reply starts this much later
    std::optional<ReplyPause> pause;
    std::optional<int> gridMs; // the program gets bytes only at multiples of this
    int resetReplyDelayMs = 0; // the first reply after a reset starts this much later still
    bool ignoreWhileAnswering = false; // bytes that come from a request's end to its reply's end are lost
};
