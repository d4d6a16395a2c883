#pragma once
#include <cstdint>
#include <vector>

#include "sim/nvx_device.h"
#include "sim/sim_options.h"

// Turns the device's answer to one request into the pieces that go on the
// line, applying the faults asked for on the command line. Pieces after the
// first are sent a few milliseconds apart so they arrive as separate chunks.
class FaultInjector {
public:
    explicit FaultInjector(const SimFaults& faults) : faults_(faults) {}

    std::vector<std::vector<uint8_t>> Shape(const NvxExchange& exchange);

private:
    void SpoilSumOnce(const NvxExchange& exchange, std::vector<uint8_t>& reply);

    SimFaults faults_;
    long requests_ = 0;
    bool sumSpoiled_ = false;
};
