#include "virtual_line.h"

#include <algorithm>
#include <string>

#include "sim/factory_image.h"

namespace {

QString WriteText(const std::vector<LineByte>& bytes, double at)
{
    QStringList values;
    for (const LineByte& byte : bytes)
        values << (byte.traffic == LineTraffic::Reply ? QStringLiteral("r")
                                                      : QString::number(byte.value, 16).rightJustified(2, '0'));
    return values.join(' ') + '@' + Ms(at);
}

QString EventText(const DeviceLineEvent& event)
{
    switch (event.kind) {
    case DeviceLineEvent::Kind::Reset: return "reset@" + Ms(event.at);
    case DeviceLineEvent::Kind::TalkOver: return "talk-over@" + Ms(event.at);
    case DeviceLineEvent::Kind::Ignored: return "ignored@" + Ms(event.at);
    case DeviceLineEvent::Kind::StraySent:
        return "stray " + QString::number(event.value, 16).rightJustified(2, '0') + '@' + Ms(event.at);
    }
    return {};
}

} // namespace

QString Ms(double seconds)
{
    return QString::number(seconds * 1000, 'f', 3);
}

ParsedOptions ParseSimArguments(const QStringList& args)
{
    std::vector<std::string> texts{"nvx-sim"};
    for (const QString& arg : args)
        texts.push_back(arg.toStdString());
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    return ParseSimOptions(static_cast<int>(texts.size()), argv.data());
}

VirtualLine::VirtualLine(const SimOptions& options)
    : options_(options), device_(options_.config, FactoryImage(options_.config.model)), line_(options_, device_)
{
}

void VirtualLine::Write(const QByteArray& bytes, double atMs)
{
    RunUntil(atMs);
    line_.Received(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()), now_);
}

void VirtualLine::RunUntil(double atMs)
{
    const double until = atMs / 1000;
    while (const auto wake = line_.NextWake()) {
        if (*wake > until)
            break;
        Step(std::max(*wake, now_));
    }
    now_ = std::max(now_, until);
}

void VirtualLine::Finish()
{
    while (const auto wake = line_.NextWake())
        Step(std::max(*wake, now_));
}

void VirtualLine::Step(double now)
{
    now_ = now;
    if (line_.Process(now))
        ++eepromWrites_;
    WriteDue(now);
    Collect();
}

void VirtualLine::WriteDue(double now)
{
    for (std::vector<LineByte> due = line_.PeekDueBytes(now); !due.empty(); due = line_.PeekDueBytes(now)) {
        writes_ << WriteText(due, now);
        line_.Consume(due.size(), now);
    }
}

void VirtualLine::Collect()
{
    for (const DeviceLineEvent& event : line_.TakeEvents())
        events_ << EventText(event);
    for (DeviceExchange& exchange : line_.TakeExchanges())
        exchanges_.push_back(std::move(exchange));
}
