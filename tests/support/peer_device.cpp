/*
 * A request from the peer passes through OnRequest, which checks it for overlap with a pending
 * reply, shows it to the test's hook and feeds it to the simulator core. The test's switches then
 * decide whether the answer is dropped, replaced, written at once or delayed.
 */
#include "peer_device.h"

#include "sim/nvx_device.h"

#include <QTimer>

PeerDevice::PeerDevice(const NvxConfig& config) : device_(std::make_unique<NvxDevice>(config))
{
    clock_.start();
    connect(&peer_, &PtyPeer::RequestReceived, this, &PeerDevice::OnRequest);
}

PeerDevice::~PeerDevice() = default;

int PeerDevice::Count(const QByteArray& request) const { return static_cast<int>(peer_.Requests().count(request)); }

void PeerDevice::OnRequest(const QByteArray& request)
{
    if (repliesPending_ > 0 || peer_.Holding())
        ++requestsDuringReply_;
    if (onRequest)
        onRequest(request);
    // The core keeps its state (PC mode, EEPROM) whether or not it answers.
    const auto* data = reinterpret_cast<const uint8_t*>(request.constData());
    const std::vector<uint8_t> answer =
        device_->Feed(data, static_cast<size_t>(request.size()), clock_.elapsed() / 1000.0);
    if (silent || (unanswered && unanswered(request)))
        return;
    QByteArray reply(reinterpret_cast<const char*>(answer.data()), static_cast<qsizetype>(answer.size()));
    // The replacement also applies when the core gave no answer, because the empty check comes
    // after it.
    if (request.at(0) == 'd' && !statusReply.isEmpty())
        reply = statusReply;
    if (reply.isEmpty())
        return;
    if (replyDelayMs <= 0)
        peer_.Write(reply);
    else
        WriteLater(reply);
}

void PeerDevice::WriteLater(const QByteArray& reply)
{
    // Counted until just before the write, so a request arriving in between is noted as
    // overlapping.
    ++repliesPending_;
    QTimer::singleShot(replyDelayMs, this, [this, reply] {
        --repliesPending_;
        peer_.Write(reply);
    });
}
