#pragma once
#include "device/trqmodule.h"
#include "poll_device.h"
#include "pty_peer.h"
#include "request_bytes.h"
#include "test_owner.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The device module on the real serial layer: its port opens the slave side
// of a PtyPeer, and the owner's 50 ms timer drives the poll cycle the way
// the main window's tick does. The rig is the one Module while it lives.
class PollRig {
public:
    PollRig();
    ~PollRig();

    bool Opened() const { return opened_; }
    void AnswerWith(PollDevice& device);
    // Starts the sequence timer and switches to the mode, as connecting does.
    void StartPolling(int mode);

    TestOwner owner;
    CTRQBaseModule module{&owner};
    PtyPeer peer;
    MemoryLog log;

private:
    bool opened_ = false;
};

// Requests written as a script: "d G3 f36 g", the parameter 0 left out.
QString Script(const QList<QByteArray>& requests);
QString Script(const QByteArray& request);
// "f6 f7 ... f36".
QString BlockScript(int first, int last);
