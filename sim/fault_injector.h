#pragma once
#include <cstdint>
#include <vector>

#include "sim/nvx_device.h"
#include "sim/sim_options.h"

// What goes on the line for one request: the reply in pieces (sent a few
// milliseconds apart so they arrive as separate chunks), then any stray bytes
// that follow it.
struct ShapedReply {
    std::vector<std::vector<uint8_t>> pieces;
    std::vector<uint8_t> strayAfter;
};

// Turns the device's answer to one request into what goes on the line,
// applying the faults asked for on the command line.
class FaultInjector {
public:
    explicit FaultInjector(const SimFaults& faults) : faults_(faults) {}

    ShapedReply Shape(const NvxExchange& exchange);

private:
    void SpoilSumOnce(const NvxExchange& exchange, std::vector<uint8_t>& reply);

    SimFaults faults_;
    long requests_ = 0;
    bool sumSpoiled_ = false;
};
