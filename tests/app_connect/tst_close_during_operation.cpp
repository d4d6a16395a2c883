// Closing the main window while a device operation runs (the device check
// or a disconnect): the close waits until the operation has ended, so no
// request goes out in the middle of another request's reply, and then
// disconnects as usual.
#include "main_window_state.h"
#include "peer_device.h"
#include "program_rig.h"
#include "test_waits.h"

#include "app/trq_main.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"

#include <QPushButton>
#include <QTimer>

namespace {

// Kept in sending order, because the test compares it entry by entry with the start of what the
// device received. A check refused after five requests is compared with the first five entries,
// ending with Request('I', 3).
const QList<QByteArray> CheckRequests = {Request('I', 5), Request('I', 0),  Request('I', 1),
                                         Request('I', 2), Request('I', 3),  Request('Q', 8),
                                         Request('Q', 4), Request('Q', 14), Request('X', 4)};

} // namespace

class TestCloseDuringOperation : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { ProgramRig::RemoveHelpFile(); }

    void closeWaitsForTheOperation_data();
    void closeWaitsForTheOperation();
};

// Each row closes the main window, and an application that quit with its last window would take
// the remaining rows with it.
void TestCloseDuringOperation::initTestCase()
{
    QVERIFY(ProgramRig::CreateHelpFile());
    ProgramRig::KeepApplicationAfterLastWindow();
}

void TestCloseDuringOperation::closeWaitsForTheOperation_data()
{
    QTest::addColumn<int>("minor");
    QTest::addColumn<bool>("connectFirst");
    QTest::addColumn<int>("messages");
    QTest::addColumn<int>("checkRequests");
    QTest::addColumn<int>("leaveRequests");
    QTest::addColumn<QByteArray>("closeAt");
    // The window is closed as the device receives closeAt, while the
    // operation waits for the reply.
    QTest::newRow("check of an accepted device") << 11 << false << 0 << 9 << 1 << Request('I', 2);
    // The close comes at the fourth request, yet five are expected: the check still sends
    // Request('I', 3) and shows its message. Request('X', 4) is not reached, hence no leave
    // request.
    QTest::newRow("check of a refused device") << 1 << false << 1 << 5 << 0 << Request('I', 2);
    QTest::newRow("disconnect, stopping polling") << 11 << true << 0 << 9 << 1 << Request('d', 0);
    QTest::newRow("disconnect, leaving PC mode") << 11 << true << 0 << 9 << 1 << Request('X', 5);
}

void TestCloseDuringOperation::closeWaitsForTheOperation()
{
    QFETCH(int, minor);
    QFETCH(bool, connectFirst);
    QFETCH(int, messages);
    QFETCH(int, checkRequests);
    QFETCH(int, leaveRequests);
    QFETCH(QByteArray, closeAt);

    NvxConfig config = NvxConfig::ForModel(1);
    config.swMinor = static_cast<uint8_t>(minor);
    PeerDevice peer(config);
    ProgramRig rig;
    QVERIFY2(rig.Start(1, peer.SlavePath()), qPrintable(rig.Error()));
    if (connectFirst)
        QVERIFY(rig.ConnectAndWaitForRead());
    for (int i = 0; i < messages; ++i)
        rig.Script().Answer(mrOk);

    // A slow device keeps the operation waiting for its replies.
    peer.replyDelayMs = 150;
    bool closeRequested = false;
    bool closeAtCame = false;
    bool operationRunningAtClose = false;
    QVERIFY(MainForm->bt_Connect->isEnabled());
    auto requestClose = [&] {
        closeRequested = true;
        QTimer::singleShot(0, MainForm, [&] {
            operationRunningAtClose = MainForm->DeviceOperationRunning();
            MainForm->close();
        });
    };
    peer.onRequest = [&](const QByteArray& request) {
        if (request != closeAt || closeRequested || closeAtCame)
            return;
        closeAtCame = true;
        if (MainForm->DeviceOperationRunning())
            requestClose();
    };
    if (connectFirst && closeAt == Request('d', 0)) {
        // The status request whose late reply the disconnect's stop of the
        // polling waits for: it must be out, and its reply still to come,
        // when the click comes (a cycle that holds its next request back for
        // a quiet line sends none while the disconnect stops it). The close
        // then comes inside that wait.
        QTRY_VERIFY(closeAtCame && Module->AwaitReply == 1);
        requestClose();
    }
    QVERIFY(rig.ClickConnect());
    QTRY_VERIFY_WITH_TIMEOUT(!MainForm->isVisible(), 10000);

    QVERIFY(closeRequested);
    QVERIFY(operationRunningAtClose);
    QCOMPARE(peer.RequestsDuringReply(), 0);
    QCOMPARE(rig.Shown().size(), messages);
    const QList<QByteArray>& sent = peer.Requests();
    QCOMPARE(sent.mid(0, checkRequests), CheckRequests.mid(0, checkRequests));
    QCOMPARE(peer.Count(Request('X', 5)), leaveRequests);
    if (leaveRequests == 1) {
        // Polled in between, the leave request last.
        QCOMPARE(sent.last(), Request('X', 5));
        for (const QByteArray& request : sent.mid(checkRequests, sent.size() - checkRequests - 1))
            QVERIFY2(request.at(0) == 'd' || request.at(0) == 'f', request.toHex().constData());
    } else {
        QCOMPARE(sent.size(), checkRequests);
    }
    QCOMPARE(ProgrammInfo.Connected, 0);
    QCOMPARE(Module->PortOpen, 0);
    const int atEnd = static_cast<int>(sent.size());
    QTest::qWait(TestWaits::NothingMoreSentMs);
    QCOMPARE(peer.Requests().size(), atEnd);
    QCOMPARE(rig.StuckDialogsClosed(), 0);
}

ZAZERA_PROGRAM_TEST_MAIN(TestCloseDuringOperation)
#include "tst_close_during_operation.moc"
