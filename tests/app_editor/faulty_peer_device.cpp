#include "faulty_peer_device.h"

#include "sim/nvx_device.h"

#include <QTimer>

namespace {

constexpr char StrayByte = 0x55;

int WrittenAddress(const QByteArray& request)
{
    if (request.size() != 3 || (request.at(0) != 'S' && request.at(0) != 's'))
        return -1;
    return (request.at(0) == 's' ? 256 : 0) + quint8(request.at(1));
}

} // namespace

FaultyPeerDevice::FaultyPeerDevice(const NvxConfig& config) : device_(std::make_unique<NvxDevice>(config))
{
    clock_.start();
    peer_.SetResponder([this](const QByteArray& request) { return Answer(request); });
}

FaultyPeerDevice::~FaultyPeerDevice() = default;

QByteArray FaultyPeerDevice::Eeprom() const
{
    const EepromImage& image = device_->Eeprom();
    return QByteArray(reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(image.size()));
}

void FaultyPeerDevice::BreakCell(int address, int writes)
{
    brokenCell_ = address;
    writesKept_ = writes;
}

void FaultyPeerDevice::AnswerWithStrayBehind(const QByteArray& request, const QByteArray& reply, int gapMs)
{
    scriptedRequest_ = request;
    scriptedReply_ = reply;
    strayGapMs_ = gapMs;
}

// A write to the broken cell reaches the device as a write of the byte the
// cell holds already.
QByteArray FaultyPeerDevice::AsTheCellTakesIt(const QByteArray& request)
{
    if (WrittenAddress(request) != brokenCell_ || writesKept_ == 0)
        return request;
    if (writesKept_ != Always)
        --writesKept_;
    QByteArray kept = request;
    kept[2] = static_cast<char>(device_->Eeprom()[brokenCell_]);
    return kept;
}

QByteArray FaultyPeerDevice::Answer(const QByteArray& request)
{
    const QByteArray fed = AsTheCellTakesIt(request);
    const std::vector<uint8_t> answer = device_->Feed(reinterpret_cast<const uint8_t*>(fed.constData()),
                                                      static_cast<size_t>(fed.size()), clock_.elapsed() / 1000.0);
    if (request != scriptedRequest_)
        return QByteArray(reinterpret_cast<const char*>(answer.data()), static_cast<qsizetype>(answer.size()));
    QTimer::singleShot(strayGapMs_, this, [this] { peer_.Write(QByteArray(1, StrayByte)); });
    return scriptedReply_;
}
