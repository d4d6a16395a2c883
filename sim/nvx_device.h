#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "sim/eeprom_map.h"
#include "sim/live_channels.h"
#include "sim/nvx_config.h"
#include "sim/request_parser.h"

// One complete request and the device's answer to it (empty when the device
// answers nothing, as for a block number beyond the EEPROM).
struct NvxExchange {
    std::vector<uint8_t> request;
    std::vector<uint8_t> reply;
};

// The protocol core of the simulated multiplexer: bytes in, reply bytes out,
// no I/O. Partial requests are kept across calls. `nowSeconds` is any
// monotonic clock; the live channel data drift with it.
class NvxDevice {
public:
    explicit NvxDevice(const NvxConfig& config);
    NvxDevice(const NvxConfig& config, const EepromImage& eeprom);

    std::vector<uint8_t> Feed(const uint8_t* data, size_t n, double nowSeconds);
    std::vector<NvxExchange> FeedRequests(const uint8_t* data, size_t n, double nowSeconds);

    // Forgets a partly received request.
    void DropPartialRequest() { parser_.Reset(); }
    // Whether the next byte would start a request rather than continue one.
    bool AwaitsRequest() const { return !parser_.Pending(); }

    const EepromImage& Eeprom() const { return eeprom_; }
    uint8_t SetupState() const;
    uint8_t ErrorFlags() const { return errorFlags_; }
    bool InPcMode() const { return pcMode_; }
    bool InDiagnosticMode() const { return diagMode_; }
    int DiagnosticChannel() const { return diagChannel_; }

private:
    std::vector<uint8_t> Answer(const std::vector<uint8_t>& request, double now);
    uint8_t Identification(uint8_t code) const;
    uint8_t Status(uint8_t code) const;
    uint8_t Control(uint8_t code);
    void ResetDevice();
    void LoadRunningSetup();
    std::vector<uint8_t> StatusReply(const LiveSnapshot& live) const;
    std::vector<uint8_t> ChannelReply(const LiveSnapshot& live, uint8_t channel) const;
    std::vector<uint8_t> PulseReply(double elapsed) const;
    std::vector<uint8_t> BlockReply(uint8_t block) const;
    std::vector<uint8_t> WriteByte(int address, uint8_t value);
    LiveSnapshot Live(double elapsed) const;
    double Elapsed(double now);

    NvxConfig config_;
    EepromImage eeprom_;
    RequestParser parser_;
    LiveChannels live_;
    std::optional<double> powerOn_;
    uint8_t setupState_ = 0;
    uint8_t errorFlags_ = 0;
    bool pcMode_ = false;
    bool diagMode_ = false;
    int diagChannel_ = 0;
};
