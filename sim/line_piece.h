#pragma once
#include <cstdint>
#include <vector>

// Whom a byte going out is for. The program asked for the reply bytes; all
// else (noise, floods, stray bytes) is unasked, and the run's one marked
// stray byte is also reported when it leaves, so that a test can find it.
enum class LineTraffic { Reply, Unasked, MarkedStray };

struct LineByte {
    uint8_t value;
    LineTraffic traffic;
};

// Bytes that leave one after the other at the line's pace once the line has
// been idle for `gapBefore` seconds: a reply cut in pieces, or the part of
// one that a slow firmware sends after a pause.
struct LinePiece {
    std::vector<LineByte> bytes;
    double gapBefore = 0;

    static LinePiece Of(const std::vector<uint8_t>& values, LineTraffic traffic, double gapBefore = 0)
    {
        LinePiece piece{{}, gapBefore};
        for (const uint8_t value : values)
            piece.bytes.push_back({value, traffic});
        return piece;
    }
};
