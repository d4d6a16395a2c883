// Switching the transmit mode: SetTxMode returns once the poll cycle has
// taken the new mode over, or at once when the sequence timer is off.
#include "device/programm_info.h"
#include "poll_rig.h"
#include "program_state.h"
#include "test_waits.h"

#include <QtTest>

// Checks the handover of a mode change from SetTxMode to the poll cycle, against a pty far end
// scripted through PollRig and PollDevice. With the sequence timer running, SetTxMode has to keep
// events flowing while it waits, since the timer ticks and the late reply arrive as events during
// the call. A request already out is first brought to its end, by reply or by time-out, before the
// new mode counts. With the timer off, one dispatched message ends the wait, and the change may
// still be pending on return.
class TestSetTxMode : public QObject {
    Q_OBJECT
private slots:
    void init();
    void stopWaitsForTheAwaitedReply_data();
    void stopWaitsForTheAwaitedReply();
    void channelCycleStartsWithStatusRequest_data();
    void channelCycleStartsWithStatusRequest();
    void timerOffReturnsAfterOneMessage_data();
    void timerOffReturnsAfterOneMessage();
};

namespace {

const QString TimerOffLine = QStringLiteral("****** SetTxMode: Fehler! - Ablauftimer läuft nicht! ******");

// What the time-out question does when the user chooses Retry, on the tick
// that found the time-out flagged and stopped the timer.
void RetryAfterTimeOut(PollRig& rig)
{
    // The tick that raises the flag leaves the timer running, so the isActive test skips it; the
    // flag is cleared only on the following tick, once the rig has stopped the timer and counted
    // the time-out.
    QObject::connect(&rig.owner.timer1, &QTimer::timeout, [&rig] {
        if (rig.module.RxTimedOut && !rig.owner.timer1.isActive()) {
            rig.module.RxTimedOut = 0;
            rig.owner.timer1.start();
        }
    });
}

} // namespace

void TestSetTxMode::init()
{
    ResetProgramState();
    ProgrammInfo.ReplyTimeout = 100;
    ProgrammInfo.DeviceModel = ModelNvx8000;
    // With the data complete, the main cycle asks for status only; otherwise it would start with
    // the block reads and the expected "d" scripts would not hold.
    ProgrammInfo.DataComplete = true;
}

void TestSetTxMode::stopWaitsForTheAwaitedReply_data()
{
    QTest::addColumn<int>("replyDelayMs"); // -1: no reply at all
    // Late, but within what the ticks allow: this row expects no time-out.
    QTest::newRow("reply comes late") << 200;
    QTest::newRow("reply never comes") << -1;
}

void TestSetTxMode::stopWaitsForTheAwaitedReply()
{
    QFETCH(int, replyDelayMs);
    PollRig rig;
    QVERIFY(rig.Opened());
    PollDevice device(8);
    // Only the first request is ever answered, and from a timer, so the immediate answer is empty.
    // The request is captured by value because the reference ends with this call.
    rig.peer.SetResponder([&](const QByteArray& request) {
        if (replyDelayMs >= 0 && rig.peer.Requests().size() == 1)
            QTimer::singleShot(replyDelayMs, [&, request] { rig.peer.Write(device.Answer(request)); });
        return QByteArray();
    });
    RetryAfterTimeOut(rig);
    rig.StartPolling(TxMainCycle);
    QCOMPARE(rig.module.AwaitReply, 1);

    // If no reply comes, the wait runs through the time-out and the retry; the step after that
    // takes over the stop instead of asking again, so a single "d" is seen in both rows.
    QCOMPARE(rig.module.SetTxMode(TxStop), 0);
    QCOMPARE(rig.module.TxModeCur, int(TxStop));
    QCOMPARE(rig.module.TxModeChange, 0);
    QCOMPARE(rig.module.AwaitReply, 0);
    if (replyDelayMs >= 0) {
        QCOMPARE(rig.owner.refreshes, 1);
        QCOMPARE(rig.module.ChnMode[0], static_cast<int>(device.status[0]));
        QCOMPARE(rig.owner.timeoutTicks, 0);
    } else {
        QCOMPARE(rig.owner.refreshes, 0);
        QCOMPARE(rig.owner.timeoutTicks, 1);
    }
    QTest::qWait(TestWaits::NothingMoreSentMs);
    QCOMPARE(Script(rig.peer.Requests()), QStringLiteral("d"));
    QCOMPARE(rig.module.RetryCount, 0);
}

void TestSetTxMode::channelCycleStartsWithStatusRequest_data()
{
    QTest::addColumn<int>("fromMode");
    QTest::newRow("from stop") << int(TxStop);
    QTest::newRow("from the main cycle") << int(TxMainCycle);
    QTest::newRow("restart of the channel cycle") << int(TxChannelCycle);
}

void TestSetTxMode::channelCycleStartsWithStatusRequest()
{
    QFETCH(int, fromMode);
    PollRig rig;
    QVERIFY(rig.Opened());
    PollDevice device(8);
    rig.AnswerWith(device);
    rig.StartPolling(fromMode);
    // Moves the cycle well off its start, so that the PollIndex of 0 checked below can only come
    // from a restart.
    if (fromMode == TxChannelCycle)
        QTRY_VERIFY(rig.module.PollIndex >= 3);
    else if (fromMode == TxMainCycle)
        QVERIFY(rig.peer.WaitForRequests(3));

    rig.module.SetTxMode(TxChannelCycle);
    // Set before events run again, so the status request just sent stays unanswered until the test
    // writes the reply itself.
    device.silent = true;
    QCOMPARE(rig.module.TxModeCur, int(TxChannelCycle));
    QCOMPARE(rig.module.TxModeChange, 0);
    QCOMPARE(rig.module.PollIndex, 0);
    QCOMPARE(rig.module.AwaitReply, 1);

    // The request the module now waits for is the last one the device saw.
    QTest::qWait(TestWaits::TwoStepsMs);
    QCOMPARE(rig.module.AwaitReply, 1);
    QCOMPARE(Script(rig.peer.Requests().last()), QStringLiteral("d"));
    // The number of requests so far differs from row to row, so the next one is counted from here.
    const int seen = rig.peer.Requests().size();
    rig.peer.Write(device.status);
    QVERIFY(rig.peer.WaitForRequests(seen + 1));
    QCOMPARE(Script(rig.peer.Requests().last()), QStringLiteral("G0"));
}

void TestSetTxMode::timerOffReturnsAfterOneMessage_data()
{
    QTest::addColumn<bool>("messageRunsStep");
    QTest::newRow("message runs no step") << false;
    QTest::newRow("message runs a step") << true;
}

void TestSetTxMode::timerOffReturnsAfterOneMessage()
{
    QFETCH(bool, messageRunsStep);
    PollRig rig;
    QVERIFY(rig.Opened());
    rig.module.SetLogMemo(&rig.log);
    int dispatched = 0;
    // Declared after the rig and the counter, so it is destroyed first; Qt then drops a call still
    // queued for it, and the captured references cannot dangle.
    QObject context;
    QMetaObject::invokeMethod(
        &context,
        [&] {
            ++dispatched;
            if (messageRunsStep)
                rig.module.TxIdle(TxIdleByTimer);
        },
        Qt::QueuedConnection);

    // The result is 0 in both rows, even with the change still pending; TxModeChange tells whether
    // it was taken over.
    QCOMPARE(rig.module.SetTxMode(TxMainCycle), 0);
    QCOMPARE(dispatched, 1);
    QVERIFY(rig.log.lines.contains(TimerOffLine));
    if (messageRunsStep) {
        QCOMPARE(rig.module.TxModeChange, 0);
        QCOMPARE(rig.module.TxModeCur, int(TxMainCycle));
    } else {
        QCOMPARE(rig.module.TxModeChange, 1);
        QCOMPARE(rig.module.TxModeCur, int(TxStop));
        QTest::qWait(TestWaits::TwoStepsMs);
        QVERIFY(rig.peer.Requests().isEmpty());
        // The pending change is taken over by the next step.
        rig.module.TxIdle(TxIdleByTimer);
        QCOMPARE(rig.module.TxModeChange, 0);
        QCOMPARE(rig.module.TxModeCur, int(TxMainCycle));
    }
    QCOMPARE(rig.module.AwaitReply, 1);
    QVERIFY(rig.peer.WaitForRequests(1));
    QCOMPARE(Script(rig.peer.Requests()), QStringLiteral("d"));
}

QTEST_GUILESS_MAIN(TestSetTxMode)
#include "tst_poll_set_tx_mode.moc"
