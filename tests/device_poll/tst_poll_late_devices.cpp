// The poll cycles against devices that are slower and dirtier than a prompt
// one, each with one stray byte: replies that start late, a pause inside each
// reply, bytes handed over on a USB adapter's latency grid. From a second
// after the stray on, no request may reach the device while it is still
// replying, and the connect read must bring the device's own bytes. (A
// device whose replies never fit is in tests/sweep/tst_link_rules.cpp, in
// virtual time.)
#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "event_loop_waits.h"
#include "program_state.h"
#include "sim_poll_rig.h"
#include "test_waits.h"

#include <QtTest>

namespace {

constexpr int WatchAfterMs = 1000;
// A connect read of a device that answers 100 ms late takes about 4 s.
constexpr int SlowReadMs = 15000;

} // namespace

class TestPollLateDevices : public QObject {
    Q_OBJECT
private slots:
    void init();
    void oneStrayCostsAFewRepliesOnly_data();
    void oneStrayCostsAFewRepliesOnly();
};

void TestPollLateDevices::init()
{
    ResetProgramState();
    ProgrammInfo.ReplyTimeout = 1000;
}

void TestPollLateDevices::oneStrayCostsAFewRepliesOnly_data()
{
    QTest::addColumn<bool>("connectRead");
    QTest::addColumn<QStringList>("arguments");
    // Right behind a reply the stray comes as the next request goes out, too
    // soon to be its answer: the request is dropped, and a late device's
    // reply to it is still to come. In front of a reply (in its first chunk),
    // it makes the reply look complete a byte early.
    const QStringList afterStatus{"--stray-after", "d:8", "--stray-gap-ms", "1"};
    const QStringList afterBlock{"--stray-after", "f:5", "--stray-gap-ms", "1"};
    const QStringList late{"--reply-delay-ms", "100"};
    const QStringList pausing{"--pause-ms", "60", "--pause-before", "5"};
    const QStringList grid{"--grid-ms", "40"};
    QTest::newRow("main cycle, replies 100 ms late") << false << late + afterStatus;
    QTest::newRow("connect read, replies 100 ms late") << true << late + afterBlock;
    QTest::newRow("connect read, replies 100 ms late, a stray inside the lateness")
        << true << late + QStringList{"--stray-before", "f:6", "--stray-gap-ms", "40"};
    QTest::newRow("main cycle, a 60 ms pause inside each reply") << false << pausing + afterStatus;
    QTest::newRow("connect read, a 60 ms pause inside each reply") << true << pausing + afterBlock;
    // Before the last byte of the 11-byte status reply: with the stray in
    // front, the reply looks complete before the pause.
    QTest::newRow("main cycle, a 60 ms pause before the last byte")
        << false << QStringList{"--pause-ms", "60", "--pause-before", "10", "--stray-before", "d:8"};
    QTest::newRow("main cycle, bytes handed over every 40 ms") << false << grid + afterStatus;
    QTest::newRow("connect read, bytes handed over every 40 ms, a byte per chunk")
        << true << grid + QStringList{"--chunk-bytes", "1"} + afterBlock;
}

void TestPollLateDevices::oneStrayCostsAFewRepliesOnly()
{
    QFETCH(bool, connectRead);
    QFETCH(QStringList, arguments);
    ProgrammInfo.DataComplete = !connectRead;
    SimPollRig rig(ModelNvx8000, arguments);
    QVERIFY(rig.opened);
    rig.StartPolling(TxMainCycle);
    QVERIFY(RunEventsUntil([&] { return !rig.Report().strays.isEmpty(); }, SlowReadMs));
    QVERIFY(RunEventsUntil([] { return ProgrammInfo.DataComplete; }, SlowReadMs));
    const int refreshesAfterStray = rig.owner.refreshes;
    RunEventsFor(BackInStepMs + WatchAfterMs);

    const SimLineReport report = rig.Report();
    QCOMPARE(report.strays.size(), 1);
    const qint64 outOfStep = report.TalkedOverAfterMs(report.strays[0]);
    QVERIFY2(outOfStep <= BackInStepMs,
             qPrintable(QStringLiteral("talked over the device %1 ms after the stray").arg(outOfStep)));
    QCOMPARE(rig.owner.timeoutTicks, 0);
    QVERIFY2(rig.owner.refreshes > refreshesAfterStray + 10, "polling goes on after the stray");
    if (connectRead) {
        const QString wrong = ImageDifferences(rig.module.Eeprom, rig.image, 0, ConnectReadBytes);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
}

QTEST_GUILESS_MAIN(TestPollLateDevices)
#include "tst_poll_late_devices.moc"
