#pragma once
#include "line_trace.h"

#include <cstdint>
#include <optional>
#include <vector>

// What the device answered to a request the program wrote, from the trace.
// None when it never heard it (lost on a device that was still answering,
// or not through yet when a reply was taken for it).

// The latest exchange with the same bytes heard after the write: at the
// moment a reply is taken, the one to the request the module sent last.
std::optional<std::vector<std::uint8_t>> LatestReplyTo(const TLineTrace& trace, const TLineTrace::TWrite& write);
// The first exchange with the same bytes heard after the write: in a whole
// clean run, that request's own.
std::optional<std::vector<std::uint8_t>> FirstReplyTo(const TLineTrace& trace, const TLineTrace::TWrite& write);
