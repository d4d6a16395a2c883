/*
 * Plays the device's side of the serial protocol. Bytes go through parser_, and each completed
 * request goes to Answer, which picks the reply by the command letter. Live values come from
 * live_, while block reads and byte writes work on eeprom_. Written setup bytes don't affect the
 * measurement until a reset finds a matching CRC and loads them.
 */
#include "sim/nvx_device.h"

#include <algorithm>

#include "sim/factory_image.h"

namespace {

constexpr uint8_t Ack = 0x06;
constexpr uint8_t SetupNibbleInvalid = 0x08;
constexpr uint8_t SetupNibbleNotNormal = 0x02;
constexpr uint8_t ErrorUserSetupCrc = 0x04;
constexpr uint8_t PulseStateReady = 0x06;
constexpr double SecondsPerPulseCommand = 5.0;

} // namespace

NvxDevice::NvxDevice(const NvxConfig& config)
    : NvxDevice(config, FactoryImage(config.model))
{
}

// State and error flags are working copies: ResetDevice changes them and takes the original values
// from config_. The first setup is loaded without a CRC check.
NvxDevice::NvxDevice(const NvxConfig& config, const EepromImage& eeprom)
    : config_(config), eeprom_(eeprom), setupState_(config.setupState), errorFlags_(config.errorFlags)
{
    LoadRunningSetup();
}

std::vector<uint8_t> NvxDevice::Feed(const uint8_t* data, size_t n, double nowSeconds)
{
    std::vector<uint8_t> out;
    for (const NvxExchange& ex : FeedRequests(data, n, nowSeconds))
        out.insert(out.end(), ex.reply.begin(), ex.reply.end());
    return out;
}

// Push returns true on the byte that completes a request, so a chunk may give no exchange or
// several. A request without an answer still gives one, with an empty reply.
std::vector<NvxExchange> NvxDevice::FeedRequests(const uint8_t* data, size_t n, double nowSeconds)
{
    std::vector<NvxExchange> exchanges;
    for (size_t i = 0; i < n; ++i) {
        if (!parser_.Push(data[i]))
            continue;
        NvxExchange ex;
        ex.request = parser_.Request();
        ex.reply = Answer(ex.request, nowSeconds);
        exchanges.push_back(std::move(ex));
    }
    return exchanges;
}

// Diagnostic mode replaces just the low nibble of what is reported, 0x01 becoming 0x02. The stored
// state stays as it was.
uint8_t NvxDevice::SetupState() const
{
    if (diagMode_)
        return static_cast<uint8_t>((setupState_ & 0xF0) | SetupNibbleNotNormal);
    return setupState_;
}

// Power-on is the time of the first request, which therefore sees 0. A clock that steps back also
// gives 0 rather than a negative time.
double NvxDevice::Elapsed(double now)
{
    if (!powerOn_)
        powerOn_ = now;
    return std::max(0.0, now - *powerOn_);
}

// The request must contain its operands: T, S and s read req[2].
std::vector<uint8_t> NvxDevice::Answer(const std::vector<uint8_t>& req, double now)
{
    const double elapsed = Elapsed(now);
    switch (req[0]) {
    case 'I': return {Identification(req[1])};
    case 'Q': return {Status(req[1])};
    case 'X': return {Control(req[1])};
    case 'M':
        // Diagnostic mode ends only with a reset.
        if (req[1] == 0x05)
            diagMode_ = true;
        return {Ack};
    case 'T':
        // The channel is remembered in either mode, but Live uses it only in diagnostic mode.
        if (req[1] == 0x0E)
            diagChannel_ = req[2];
        return {Ack};
    case 'd': return StatusReply(Live(elapsed));
    case 'G': return ChannelReply(Live(elapsed), req[1]);
    case 'g': return PulseReply(elapsed);
    case 'f': return BlockReply(req[1]);
    case 'S': return WriteByte(req[1], req[2]);
    // One address byte reaches 255, so this command covers the upper half: address 499 is sent as
    // 243.
    case 's': return WriteByte(256 + req[1], req[2]);
    default: return {};
    }
}

uint8_t NvxDevice::Identification(uint8_t code) const
{
    switch (code) {
    case 0: return static_cast<uint8_t>(config_.model);
    case 1: return config_.channelCount;
    case 2: return config_.swMajor;
    case 3: return config_.swMinor;
    case 5: return config_.productFamily;
    default: return 0;
    }
}

uint8_t NvxDevice::Status(uint8_t code) const
{
    switch (code) {
    case 4: return errorFlags_;
    case 8: return SetupState();
    case 14: return config_.currentSetup;
    default: return 0;
    }
}

uint8_t NvxDevice::Control(uint8_t code)
{
    switch (code) {
    case 0: ResetDevice(); break;
    case 4: pcMode_ = true; break;
    case 5: pcMode_ = false; break;
    default: break;
    }
    // Unknown codes are acknowledged too.
    return Ack;
}

// A reset re-checks the stored setups: with a wrong CRC the device refuses
// them and keeps running the setup it had.
void NvxDevice::ResetDevice()
{
    pcMode_ = false;
    diagMode_ = false;
    // Setup bytes and the CRC at 499 and 500 must all be written before the reset. Otherwise a
    // state of 0x01 becomes 0x08 and the user-setup checksum flag is set.
    if (SetupCrcMatches(eeprom_)) {
        setupState_ = config_.setupState;
        errorFlags_ = config_.errorFlags;
        LoadRunningSetup();
    } else {
        setupState_ = static_cast<uint8_t>((config_.setupState & 0xF0) | SetupNibbleInvalid);
        errorFlags_ = static_cast<uint8_t>(config_.errorFlags | ErrorUserSetupCrc);
    }
}

void NvxDevice::LoadRunningSetup()
{
    // The mask removes the slave flag: 0x0B selects setup 3, whose record starts at 291 + 75 =
    // 366.
    const int setup = config_.currentSetup & 0x07;
    const int base = NvxEeprom::UserSetups + NvxEeprom::SetupRecordSize * setup;
    std::array<uint8_t, MaxChannels> modes{};
    std::array<uint8_t, MaxChannels> gains{};
    for (int c = 0; c < MaxChannels; ++c) {
        modes[c] = eeprom_[base + 3 * c];
        gains[c] = eeprom_[base + 3 * c + 1];
    }
    // channelCount may be any value, so the slots limit it: 200 on model 4 leaves 4 active
    // channels.
    const int active = std::min<int>(config_.channelCount, SlotCount(config_.model));
    live_.SetSetup(modes, gains, active);
}

LiveSnapshot NvxDevice::Live(double elapsed) const
{
    return live_.At(elapsed, diagMode_ ? diagChannel_ : 0);
}

// The length depends on the slots: 3 bytes for two, 6 for four and 11 for eight. The four-slot
// form carries no outputs.
std::vector<uint8_t> NvxDevice::StatusReply(const LiveSnapshot& live) const
{
    const int slots = SlotCount(config_.model);
    std::vector<uint8_t> out;
    for (int c = 0; c < slots; ++c)
        out.push_back(live.channels[c].mode);
    if (slots == 2) {
        // One LED byte for both channels: green in bits 0-1, red in 2-3,
        // outputs in 4-5.
        out.push_back(static_cast<uint8_t>((live.greenMask & 0x03) | (live.redMask & 0x03) << 2
                                           | (live.outMask & 0x03) << 4));
    } else if (slots == 4) {
        out.push_back(live.redMask & 0x0F);
        out.push_back(live.greenMask & 0x0F);
    } else {
        out.push_back(live.redMask);
        out.push_back(live.greenMask);
        out.push_back(live.outMask);
    }
    return out;
}

// Slot states come first, then eight bytes about the requested channel and the device, so 10, 12
// or 16 in all.
std::vector<uint8_t> NvxDevice::ChannelReply(const LiveSnapshot& live, uint8_t channel) const
{
    const int slots = SlotCount(config_.model);
    std::vector<uint8_t> out;
    for (int c = 0; c < slots; ++c)
        out.push_back(live.channels[c].state);
    // A channel number of 8 or more is answered as a switched-off channel with zero values.
    const ChannelSnapshot ch = channel < MaxChannels ? live.channels[channel] : ChannelSnapshot{};
    out.push_back(ch.gain);
    out.push_back(ch.mode);
    out.push_back(ch.error);
    out.push_back(ch.signal);
    out.push_back(live.analogOut);
    out.push_back(live.devState);
    out.push_back(0);
    out.push_back(config_.partnerCode);
    return out;
}

std::vector<uint8_t> NvxDevice::PulseReply(double elapsed) const
{
    // A new pulse command is counted every 5 seconds: after 12 seconds count is 2 and lastCmd is 1
    // + 2 = 3. The count wraps after 65535.
    const unsigned count = static_cast<unsigned>(elapsed / SecondsPerPulseCommand) & 0xFFFFu;
    // 0xFF stands in while the count is 0.
    const uint8_t lastCmd = count == 0 ? 0xFF : static_cast<uint8_t>(1 + count % 3);
    return {static_cast<uint8_t>(count >> 8), static_cast<uint8_t>(count & 0xFF), lastCmd, 0x00,
            PulseStateReady};
}

std::vector<uint8_t> NvxDevice::BlockReply(uint8_t block) const
{
    // 64 blocks of 8 bytes make up the 512; higher numbers get no answer.
    if (block >= NvxEeprom::BlockCount)
        return {};
    std::vector<uint8_t> out(eeprom_.begin() + NvxEeprom::BlockSize * block,
                             eeprom_.begin() + NvxEeprom::BlockSize * (block + 1));
    // Eight bytes add up to at most 2040, so two sum bytes, high one first, are enough.
    unsigned sum = 0;
    for (uint8_t b : out)
        sum += b;
    out.push_back(static_cast<uint8_t>(sum >> 8));
    out.push_back(static_cast<uint8_t>(sum & 0xFF));
    return out;
}

// Addresses run from 0 to 511, which both write commands keep to. Block replies show the new value
// at once.
std::vector<uint8_t> NvxDevice::WriteByte(int address, uint8_t value)
{
    eeprom_[address] = value;
    return {Ack};
}
