// The stop mode keeps the line quiet, and a step that is called while
// another one runs does nothing.
#include "device/programm_info.h"
#include "device/rs232.h"
#include "poll_rig.h"
#include "program_state.h"
#include "test_waits.h"

#include <QtTest>

class TestStopAndGuard : public QObject {
    Q_OBJECT
private slots:
    void init();
    void stopModeSendsNothing_data();
    void stopModeSendsNothing();
    void stepCalledDuringAStepDoesNothing();
};

namespace {

// Everything a poll step may change.
struct LinkState {
    int txModeCur, txModeReq, txModeChange, txBusy, awaitReply, retryCount, pollIndex, rxTimedOut;
    int rxCount, chnMode0, refreshes;
    bool operator==(const LinkState&) const = default;
};

LinkState LinkStateOf(const PollRig& rig)
{
    const CTRQBaseModule& m = rig.module;
    return {m.TxModeCur, m.TxModeReq,  m.TxModeChange, m.TxBusy,     m.AwaitReply,       m.RetryCount,
            m.PollIndex, m.RxTimedOut, RxCount,        m.ChnMode[0], rig.owner.refreshes};
}

} // namespace

void TestStopAndGuard::init()
{
    ResetProgramState();
    ProgrammInfo.ReplyTimeout = 100;
    ProgrammInfo.DeviceModel = ModelNvx8000;
    ProgrammInfo.DataComplete = true;
}

void TestStopAndGuard::stopModeSendsNothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("stop") << 0;
    QTest::newRow("unknown mode 3 acts as stop") << 3;
    QTest::newRow("unknown mode -1 acts as stop") << -1;
}

void TestStopAndGuard::stopModeSendsNothing()
{
    QFETCH(int, mode);
    PollRig rig;
    QVERIFY(rig.Opened());
    PollDevice device(8);
    rig.AnswerWith(device);
    rig.StartPolling(mode);
    QCOMPARE(rig.module.TxModeCur, mode);

    QTest::qWait(TestWaits::NothingMoreSentMs);
    // Stray bytes run the two data-received steps as well. Nothing has been
    // sent, so the receive count goes on from where it stood.
    const int countBefore = RxCount;
    rig.peer.Write(device.status);
    QTRY_COMPARE(RxCount, countBefore + device.status.size());
    QTest::qWait(TestWaits::TwoStepsMs);
    QVERIFY(rig.peer.Requests().isEmpty());
    QCOMPARE(rig.module.RetryCount, 0);
    QCOMPARE(rig.module.AwaitReply, 0);
    QCOMPARE(rig.owner.refreshes, 0);
}

void TestStopAndGuard::stepCalledDuringAStepDoesNothing()
{
    PollRig rig;
    QVERIFY(rig.Opened());
    rig.module.SetLogMemo(&rig.log);
    PollDevice device(8);
    device.AnswerOnly(1);
    rig.AnswerWith(device);
    // The repaint runs inside the step that took the reply.
    LinkState before{}, after{};
    rig.owner.onRefresh = [&] {
        before = LinkStateOf(rig);
        rig.module.TxIdle(TxIdleByTimer);
        after = LinkStateOf(rig);
    };
    rig.StartPolling(TxMainCycle);

    QTRY_COMPARE(rig.owner.refreshes, 1);
    QCOMPARE(before.txBusy, 1);
    QVERIFY(after == before);
    QCOMPARE(rig.log.lines.count(QStringLiteral("TxIdle: (Blockiert)")), 1);
    QCOMPARE(rig.module.TxBusy, 0);
    // Only the step that took the reply went on: one status request more.
    QVERIFY(rig.peer.WaitForRequests(2));
    QTest::qWait(TestWaits::TwoStepsMs);
    QCOMPARE(Script(rig.peer.Requests()), QStringLiteral("d d"));
}

QTEST_GUILESS_MAIN(TestStopAndGuard)
#include "tst_poll_stop_and_guard.moc"
