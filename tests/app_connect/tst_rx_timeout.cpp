// A device that stops answering while it is polled: the program asks
// whether to retry. Retry goes on with the connection as it was; Cancel
// gives the device up without another request, also when the question
// comes up inside a disconnect that waits for polling to stop.
#include "main_window_state.h"
#include "peer_device.h"
#include "program_rig.h"
#include "test_waits.h"

#include "app/trq_main.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "platform/widgets/app_message_box.h"
#include "sim/sim_process.h"

#include <QApplication>
#include <csignal>

namespace {

// The poll cycle gives up on a reply after about 1.5 s; the question then
// comes at the next tick.
constexpr int QuestionTimeoutMs = 10000;
// The simulator handles a signal between two reads of its line.
constexpr int SignalHandledMs = 300;

void VerifyTimeoutQuestion(const TShownDialog& shown)
{
    QCOMPARE(shown.text, QString("RX-TimeOut! Retry?"));
    QCOMPARE(shown.title, QString("Communication Error"));
    QCOMPARE(shown.type, mtCustom);
    QCOMPARE(shown.buttonNames, QStringList({"Retry", "Cancel"}));
}

// Connected, the first read done, and then the device falls silent with a
// poll request outstanding that will never be answered.
bool SilenceWithRequestOutstanding(PeerDevice& peer)
{
    peer.silent = true;
    return peer.WaitForRequests(static_cast<int>(peer.Requests().size()) + 1);
}

} // namespace

class TestRxTimeout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { ProgramRig::RemoveHelpFile(); }

    void retryResumesPolling();
    void cancelEndsConnectionWithoutLeaveRequest();
    void questionInsideDisconnect_data();
    void questionInsideDisconnect();
};

void TestRxTimeout::initTestCase()
{
    QVERIFY(ProgramRig::CreateHelpFile());
    ProgramRig::KeepApplicationAfterLastWindow();
}

void TestRxTimeout::retryResumesPolling()
{
    SimProcess sim({"--model", "4", "--no-pacing"});
    QVERIFY2(sim.Started(), qPrintable("the simulator did not start: " + sim.Error()));
    ProgramRig rig;
    QVERIFY2(rig.Start(1, sim.SlavePath()), qPrintable(rig.Error()));
    QVERIFY(rig.ConnectAndWaitForRead());

    // The user answers the real box, after the device has come back.
    bool timerOffWhileAsking = false;
    bool connectedWhileAsking = false;
    WhenModalDialogRuns([&](QWidget* box) {
        timerOffWhileAsking = !MainForm->Timer1->isActive();
        connectedWhileAsking = ProgrammInfo.Connected == 1 && ShownPicture() == 4;
        sim.Signal(SIGUSR1);
        QTest::qWait(SignalHandledMs);
        ClickDialogButton(box, "Retry");
    });
    sim.Signal(SIGUSR1);

    QTRY_COMPARE_WITH_TIMEOUT(rig.Shown().size(), 1, QuestionTimeoutMs);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    VerifyTimeoutQuestion(rig.Shown().first());
    QVERIFY(timerOffWhileAsking);
    QVERIFY(connectedWhileAsking);

    QCOMPARE(Module->RxTimedOut, 0);
    QCOMPARE(ConnectedMismatches(4, 4), QString());
    // Longer than a reply time-out: polling runs, no second question.
    QTest::qWait(TestWaits::BeyondReceiveTimeoutMs);
    QCOMPARE(rig.Shown().size(), 1);
    QCOMPARE(ConnectedMismatches(4, 4), QString());
    QCOMPARE(ProgrammInfo.DiagExitQuiet, 0);
    QCOMPARE(rig.StuckDialogsClosed(), 0);
}

void TestRxTimeout::cancelEndsConnectionWithoutLeaveRequest()
{
    PeerDevice peer(NvxConfig::ForModel(1));
    ProgramRig rig;
    QVERIFY2(rig.Start(1, peer.SlavePath()), qPrintable(rig.Error()));
    QVERIFY(rig.ConnectAndWaitForRead());
    rig.Script().Answer(IDCANCEL);
    const int beforeSilence = static_cast<int>(peer.Requests().size());

    peer.silent = true;
    QTRY_COMPARE_WITH_TIMEOUT(rig.Shown().size(), 1, QuestionTimeoutMs);
    VerifyTimeoutQuestion(rig.Shown().first());
    const int afterCancel = static_cast<int>(peer.Requests().size());

    QCOMPARE(IdleMismatches(), QString());
    QCOMPARE(ProgrammInfo.DiagExitQuiet, 1);
    QCOMPARE(peer.Count(Request('X', 5)), 0);
    // Only the poll request that went unanswered went out after the device
    // fell silent, and nothing follows the answer.
    QCOMPARE(afterCancel, beforeSilence + 1);
    QCOMPARE(peer.Requests().last().at(0), 'd');
    QTest::qWait(TestWaits::NothingMoreSentMs);
    QCOMPARE(peer.Requests().size(), afterCancel);
    QCOMPARE(rig.Shown().size(), 1);
    QCOMPARE(rig.StuckDialogsClosed(), 0);
}

void TestRxTimeout::questionInsideDisconnect_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QList<QByteArray>>("sentByDisconnect");
    QTest::addColumn<int>("diagExitQuiet");
    // Retry lets the disconnect go on: the leave request finds no answer.
    QTest::newRow("Retry") << IDRETRY << QList<QByteArray>{Request('X', 5)} << 0;
    QTest::newRow("Cancel") << IDCANCEL << QList<QByteArray>{} << 1;
}

void TestRxTimeout::questionInsideDisconnect()
{
    QFETCH(int, answer);
    QFETCH(QList<QByteArray>, sentByDisconnect);
    QFETCH(int, diagExitQuiet);

    PeerDevice peer(NvxConfig::ForModel(4));
    ProgramRig rig;
    QVERIFY2(rig.Start(1, peer.SlavePath()), qPrintable(rig.Error()));
    QVERIFY(rig.ConnectAndWaitForRead());
    QVERIFY(SilenceWithRequestOutstanding(peer));
    const int beforeDisconnect = static_cast<int>(peer.Requests().size());
    rig.Script().Answer(answer);
    if (answer == IDRETRY)
        rig.Script().Answer(mrOk);

    QVERIFY(rig.ClickConnect());

    QVERIFY(rig.Shown().size() >= 1);
    VerifyTimeoutQuestion(rig.Shown().first());
    if (answer == IDRETRY) {
        QCOMPARE(rig.Shown().size(), 2);
        QCOMPARE(rig.Shown().at(1).text, QString("Can not terminate PC MODE\r\nNo device found"));
        QCOMPARE(rig.Shown().at(1).helpContext, 1008);
    } else {
        // Above all no error box of a write to the closed port.
        QCOMPARE(rig.Shown().size(), 1);
    }
    QCOMPARE(peer.Requests().mid(beforeDisconnect), sentByDisconnect);
    QCOMPARE(IdleMismatches(), QString());
    QCOMPARE(ProgrammInfo.DiagExitQuiet, diagExitQuiet);
    QTest::qWait(TestWaits::NothingMoreSentMs);
    QCOMPARE(peer.Requests().mid(beforeDisconnect), sentByDisconnect);
    QCOMPARE(rig.StuckDialogsClosed(), 0);
}

ZAZERA_PROGRAM_TEST_MAIN(TestRxTimeout)
#include "tst_rx_timeout.moc"
