#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "sim/line_piece.h"
#include "sim/nvx_device.h"
#include "sim/sim_options.h"

// What goes on the line for one request: the reply in pieces (sent a few
// milliseconds apart so they arrive as separate chunks), with any stray bytes
// around it. No pieces: nothing goes out. The run's stray byte, when it goes
// a while before or after the reply, is placed once the reply's times are
// known.
struct ShapedReply {
    std::vector<LinePiece> pieces;
    std::optional<OneStray> strayApart;
};

// Turns the device's answer to one request into what goes on the line,
// applying the faults asked for on the command line.
class FaultInjector {
public:
    explicit FaultInjector(const SimOptions& options)
        : faults_(options.faults), late_(options.late), dirty_(options.dirty)
    {
    }

    ShapedReply Shape(const NvxExchange& exchange);

private:
    void SpoilSumOnce(const NvxExchange& exchange, std::vector<uint8_t>& reply);
    std::vector<LinePiece> ReplyPieces(const std::vector<uint8_t>& reply) const;
    bool TakesTheStray(const NvxExchange& exchange);
    void PlaceStray(ShapedReply& shaped) const;

    SimFaults faults_;
    LateDevice late_;
    DirtyDevice dirty_;
    long requests_ = 0;
    long strayKindSeen_ = 0;
    bool sumSpoiled_ = false;
};
