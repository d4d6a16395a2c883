#pragma once
#include "sim/request_parser.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QSocketNotifier;

// The far end of a pseudo-terminal, served inside the test process: the
// program under test opens SlavePath() through its real serial layer, and the
// test sees every request and answers it on the master side. Requests are
// cut as the simulator cuts them.
class PtyPeer : public QObject {
    Q_OBJECT
public:
    using Responder = std::function<QByteArray(const QByteArray& request)>;

    PtyPeer();
    ~PtyPeer() override;

    QString SlavePath() const { return slavePath_; }
    // Called for every complete request; its result is written back at once
    // (an empty result answers nothing).
    void SetResponder(Responder responder) { responder_ = std::move(responder); }
    void Write(const QByteArray& bytes);
    // Requests seen so far, in order.
    const QList<QByteArray>& Requests() const { return requests_; }
    void ClearRequests() { requests_.clear(); }
    // Waits (handling events) until at least n requests have come.
    bool WaitForRequests(int n, int timeoutMs = 5000);

signals:
    void RequestReceived(const QByteArray& request);

private:
    void ReadMaster();
    void HandleRequest();

    int master_ = -1;
    int slaveKeepAlive_ = -1;
    QString slavePath_;
    QSocketNotifier* notifier_ = nullptr;
    RequestParser parser_;
    QList<QByteArray> requests_;
    Responder responder_;
};
