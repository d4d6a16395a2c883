#pragma once
#include "sim/nvx_config.h"

#include "pty_peer.h"
#include "request_bytes.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <memory>

class NvxDevice;

// A simulated multiplexer served inside the test process on a pseudo-
// terminal, with two faults of its own: an EEPROM cell that does not take
// what is written to it, though every write is acknowledged as usual, and a
// scripted answer to one request with a stray byte a few ms behind it.
class FaultyPeerDevice : public QObject {
    Q_OBJECT
public:
    static constexpr int Always = -1;

    explicit FaultyPeerDevice(const NvxConfig& config);
    ~FaultyPeerDevice() override;

    QString SlavePath() const { return peer_.SlavePath(); }
    const QList<QByteArray>& Requests() const { return peer_.Requests(); }
    void ClearRequests() { peer_.ClearRequests(); }
    // The device's EEPROM as it is now.
    QByteArray Eeprom() const;

    // The cell at `address` keeps its byte through the next `writes` writes
    // to it (Always: through every one).
    void BreakCell(int address, int writes);
    // From now on `request` is answered with `reply`, and `gapMs` later one
    // stray byte follows.
    void AnswerWithStrayBehind(const QByteArray& request, const QByteArray& reply, int gapMs);

private:
    QByteArray Answer(const QByteArray& request);
    QByteArray AsTheCellTakesIt(const QByteArray& request);

    PtyPeer peer_;
    // Kept apart: the simulator's headers and the program's share names.
    std::unique_ptr<NvxDevice> device_;
    QElapsedTimer clock_;
    int brokenCell_ = -1;
    int writesKept_ = 0;
    QByteArray scriptedRequest_;
    QByteArray scriptedReply_;
    int strayGapMs_ = 0;
};
