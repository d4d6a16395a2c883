#pragma once
#include "sim/nvx_config.h"

#include "pty_peer.h"
#include "request_bytes.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <functional>
#include <memory>

class NvxDevice;

// A simulated multiplexer served inside the test process on a pseudo-
// terminal: the simulator's protocol core answers, and the test sees every
// request the program sends and can make the device slow, silent or deaf to
// single requests.
class PeerDevice : public QObject {
    Q_OBJECT
public:
    explicit PeerDevice(const NvxConfig& config);
    ~PeerDevice() override;

    QString SlavePath() const { return peer_.SlavePath(); }
    const QList<QByteArray>& Requests() const { return peer_.Requests(); }
    int Count(const QByteArray& request) const;
    bool WaitForRequests(int n, int timeoutMs = 10000) { return peer_.WaitForRequests(n, timeoutMs); }

    // Requests are still recorded, but nothing is answered.
    bool silent = false;
    // Every reply is written this long after its request came.
    int replyDelayMs = 0;
    // Requests for which this returns true are left unanswered.
    std::function<bool(const QByteArray& request)> unanswered;
    // Called for every request as it comes, before it is answered.
    std::function<void(const QByteArray& request)> onRequest;
    // When not empty, the answer to every status request 'd'.
    QByteArray statusReply;

    // Requests that came while the reply to an earlier one was still to be
    // written (delayed, or held back for its request's line time): the
    // program must never talk over the device.
    int RequestsDuringReply() const { return requestsDuringReply_; }

private:
    void OnRequest(const QByteArray& request);
    void WriteLater(const QByteArray& reply);

    PtyPeer peer_;
    // Kept apart: the simulator's headers and the program's share names.
    std::unique_ptr<NvxDevice> device_;
    QElapsedTimer clock_;
    int repliesPending_ = 0;
    int requestsDuringReply_ = 0;
};
