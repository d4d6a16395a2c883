#pragma once
#include <cstddef>

// The device's line: 9600 baud, 8N1, so ten bits a byte. No reply can reach
// the program before its request has crossed the line, so every stand-in of
// the device answers a request no sooner than the request's own line time
// after its last byte was read, plus a margin for the far end's clock.
namespace LineTiming {

constexpr double ByteSeconds = 10.0 / 9600.0;
constexpr double AnswerMarginSeconds = 0.0002;

constexpr double EarliestAnswerAfter(size_t requestBytes)
{
    return static_cast<double>(requestBytes) * ByteSeconds + AnswerMarginSeconds;
}

} // namespace LineTiming
