#pragma once
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <functional>

#include "request_bytes.h"

class PeerDevice;
class ProgramRig;
class THelpRecorder;
class QDialog;
class QPushButton;
class QWidget;

// Clicks a main-window button that opens a view modally and runs `inside`
// once the view's modal loop runs; returns when the button's handler has
// returned. False when no view window came up meanwhile.
bool ClickAndRunInside(QPushButton* button, QDialog* view, const std::function<void()>& inside);

// Requests the peer device saw, each with the time it came (ms since the
// log was started).
class RequestLog {
public:
    explicit RequestLog(PeerDevice& peer);
    ~RequestLog();
    struct Entry {
        QByteArray request;
        qint64 ms;
    };
    const QList<Entry>& Entries() const { return entries_; }
    // The requests from entry `from` on.
    QList<QByteArray> From(int from) const;
    int Size() const { return static_cast<int>(entries_.size()); }
    // Index of the first request from `from` on equal to `request`, -1 if none.
    int IndexOf(const QByteArray& request, int from = 0) const;
    // Called for every request after it was logged, before it is answered.
    std::function<void(const QByteArray& request)> then;

private:
    PeerDevice& peer_;
    QElapsedTimer clock_;
    QList<Entry> entries_;
};

// The three-byte diagnostic channel selection for a 0-based channel.
inline QByteArray DiagChannelRequest(int channel)
{
    return Request('T', 0x0E, channel);
}

// True while the channel cycle runs: requests from `from` on include a
// channel request 'G' and a status request 'd'.
bool ChannelCycleSeen(const QList<QByteArray>& requests);
// Only status requests 'd' among them (the main cycle once the read is done).
bool OnlyStatusRequests(const QList<QByteArray>& requests);

// What the open overview shows that differs from what the device module's
// fields call for (empty when all agrees), in list mode and in detail mode.
QString OverviewListMismatches(int channelCount);
QString OverviewDetailMismatches(int channel);

// Starts the program against the peer device, connects and waits for the
// first read of the device to complete.
bool StartConnected(ProgramRig& rig, PeerDevice& peer, int language);

// The context ids of the recorded requests to open help at a context.
QList<int> HelpContexts(const THelpRecorder& recorder);
