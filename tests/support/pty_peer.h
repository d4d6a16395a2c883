#pragma once
#include "sim/request_parser.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

class QSocketNotifier;

// The far end of a pseudo-terminal, served inside the test process: the
// program under test opens SlavePath() through its real serial layer, and the
// test sees every request and answers it on the master side. Requests are
// cut as the simulator cuts them. Like a real device it answers no sooner
// than a request can cross the line: what is written within a request's own
// line time (its bytes at 9600 baud, plus 0.2 ms) after the request was read
// is held back until that time has passed.
class PtyPeer : public QObject {
    Q_OBJECT
public:
    using Responder = std::function<QByteArray(const QByteArray& request)>;

    PtyPeer();
    ~PtyPeer() override;

    QString SlavePath() const { return slavePath_; }
    // Called for every complete request; its result is written back as soon
    // as the line allows (an empty result answers nothing).
    void SetResponder(Responder responder) { responder_ = std::move(responder); }
    // Writes at once, or after the last request's line time when that has
    // not passed yet; bytes always go out in the order they were written.
    void Write(const QByteArray& bytes);
    // Whether written bytes are being held back.
    bool Holding() const { return !held_.isEmpty(); }
    // Requests seen so far, in order.
    const QList<QByteArray>& Requests() const { return requests_; }
    void ClearRequests() { requests_.clear(); }
    // Waits (handling events) until at least n requests have come.
    bool WaitForRequests(int n, int timeoutMs = 5000);

signals:
    void RequestReceived(const QByteArray& request);

private:
    void ReadMaster();
    void HandleRequest(qint64 readAtNs);
    void WriteNow(const QByteArray& bytes);
    void ReleaseHeld();

    int master_ = -1;
    int slaveKeepAlive_ = -1;
    QString slavePath_;
    QSocketNotifier* notifier_ = nullptr;
    RequestParser parser_;
    QList<QByteArray> requests_;
    Responder responder_;
    QElapsedTimer clock_;
    qint64 answerAllowedAtNs_ = 0;
    QByteArray held_;
    QTimer releaseTimer_;
};
