/*
 * Passes bytes and times between a sweep case and the simulator's line, and reads the device's
 * state straight from the device behind it. Line and device live together in TParts, so the
 * simulator's types stay out of the header; CollectInto translates what the line recorded into the
 * trace's own types.
 */
#include "simulated_device.h"

#include "sim/device_line.h"
#include "sim/nvx_device.h"

// The order of the members matters: they are initialised as declared, the device from
// options.config and the line from both options and device. The options are a copy, so they
// outlive the caller's.
struct TSimulatedDevice::TParts {
    TParts(const SimOptions& simOptions, const EepromImage& image)
        : options(simOptions), device(options.config, image), line(options, device)
    {
    }
    SimOptions options;
    NvxDevice device;
    DeviceLine line;
};

namespace {

TLineTrace::TEvent::Kind KindOf(DeviceLineEvent::Kind kind)
{
    switch (kind) {
    case DeviceLineEvent::Kind::Reset: return TLineTrace::TEvent::Kind::Reset;
    case DeviceLineEvent::Kind::TalkOver: return TLineTrace::TEvent::Kind::TalkOver;
    case DeviceLineEvent::Kind::Ignored: return TLineTrace::TEvent::Kind::Ignored;
    // Leaves the switch for the return below it, which also gives a value for a kind that matches
    // no case.
    case DeviceLineEvent::Kind::StraySent: break;
    }
    return TLineTrace::TEvent::Kind::StraySent;
}

} // namespace

TSimulatedDevice::TSimulatedDevice(const SimOptions& options, const EepromImage& image)
    : parts_(std::make_unique<TParts>(options, image))
{
}

// Defined here because the unique_ptr needs the complete TParts to delete it.
TSimulatedDevice::~TSimulatedDevice() = default;

void TSimulatedDevice::Received(const std::uint8_t* data, std::size_t n, double now)
{
    parts_->line.Received(data, n, now);
}

void TSimulatedDevice::Process(double now)
{
    parts_->line.Process(now);
}

std::vector<std::uint8_t> TSimulatedDevice::PeekDue(double now) const
{
    return parts_->line.PeekDue(now);
}

void TSimulatedDevice::Consume(std::size_t n, double now)
{
    parts_->line.Consume(n, now);
}

std::optional<double> TSimulatedDevice::NextWake() const
{
    return parts_->line.NextWake();
}

void TSimulatedDevice::InsertStray(std::uint8_t value, double at)
{
    parts_->line.InsertStray(value, at);
}

void TSimulatedDevice::CollectInto(TLineTrace& trace)
{
    // Appended behind what earlier calls collected; the trace's searches by time need that order
    // kept.
    for (DeviceExchange& exchange : parts_->line.TakeExchanges())
        trace.exchanges.push_back({std::move(exchange.request), std::move(exchange.reply), exchange.heardAt});
    for (const DeviceLineEvent& event : parts_->line.TakeEvents())
        trace.events.push_back({KindOf(event.kind), event.at});
}

const NvxConfig& TSimulatedDevice::Config() const
{
    return parts_->options.config;
}

const EepromImage& TSimulatedDevice::Eeprom() const
{
    return parts_->device.Eeprom();
}

std::uint8_t TSimulatedDevice::SetupState() const
{
    return parts_->device.SetupState();
}

std::uint8_t TSimulatedDevice::ErrorFlags() const
{
    return parts_->device.ErrorFlags();
}

bool TSimulatedDevice::InPcMode() const
{
    return parts_->device.InPcMode();
}
