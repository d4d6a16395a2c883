#pragma once
#include "line_trace.h"
#include "sim/eeprom_map.h"
#include "sim/sim_options.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The simulator's device behind its modelled line, as a sweep case sees it.
// It keeps the simulator's headers to itself: they and the device module's
// cannot be read in one file (both name the channel limit).
class TSimulatedDevice {
public:
    TSimulatedDevice(const SimOptions& options, const EepromImage& image);
    ~TSimulatedDevice();
    TSimulatedDevice(const TSimulatedDevice&) = delete;
    TSimulatedDevice& operator=(const TSimulatedDevice&) = delete;

    // --- the line, times in seconds ------------------------------------------
    void Received(const std::uint8_t* data, std::size_t n, double now);
    void Process(double now);
    std::vector<std::uint8_t> PeekDue(double now) const;
    void Consume(std::size_t n, double now);
    std::optional<double> NextWake() const;
    void InsertStray(std::uint8_t value, double at);
    // What happened since the last call, appended to the trace.
    void CollectInto(TLineTrace& trace);

    // --- the device ---------------------------------------------------------
    const NvxConfig& Config() const;
    const EepromImage& Eeprom() const;
    std::uint8_t SetupState() const;
    std::uint8_t ErrorFlags() const;
    bool InPcMode() const;

private:
    struct TParts;
    std::unique_ptr<TParts> parts_;
};
