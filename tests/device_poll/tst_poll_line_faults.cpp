// The poll cycles on a line as real ones are: replies that come a byte at a
// time, and stray bytes (noise) between and inside replies. The simulator
// answers every request it gets, in order, and reports each request that
// reached it while it was still sending a reply. The waits run a real event
// loop, so that bytes reach the program as they come.
#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "event_loop_waits.h"
#include "program_state.h"
#include "sim_poll_rig.h"
#include "test_waits.h"

#include <QtTest>
#include <csignal>
#include <memory>

namespace {

constexpr int NoiseMs = 1500;
constexpr int WatchAfterMs = 2000;

} // namespace

class TestPollLineFaults : public QObject {
    Q_OBJECT
private slots:
    void init();
    void byteByByteRepliesDoNotTimeOut();
    void noiseLeavesTheLinkInStep_data();
    void noiseLeavesTheLinkInStep();
    void blockReadsInNoiseHoldTrueBytesOrFail();
};

void TestPollLineFaults::init()
{
    ResetProgramState();
}

// An NVX-8000's channel reply is 16 bytes: 16 chunks, and 32 data-received
// steps, more than the 30 that a reply may stay outstanding; yet no reply
// times out. A device that falls silent still does, on the ticks alone.
void TestPollLineFaults::byteByByteRepliesDoNotTimeOut()
{
    ProgrammInfo.DataComplete = true;
    SimPollRig rig(ModelNvx8000, {"--chunk-bytes", "1"});
    QVERIFY(rig.opened);

    // Ticks from the last reply, after which the next request went out at
    // once, to the tick that found the time-out. They are counted from the
    // start: the device may fall silent before it has heard the whole of the
    // request that is out, which then gets no reply, and that request may
    // have been counted by a tick before the device was told to.
    int ticksSinceReply = 0;
    int ticksAtTimeOut = -1;
    rig.owner.onRefresh = [&] { ticksSinceReply = 0; };
    QObject::connect(&rig.owner.timer1, &QTimer::timeout, [&] {
        ++ticksSinceReply;
        if (rig.module.RxTimedOut && ticksAtTimeOut < 0)
            ticksAtTimeOut = ticksSinceReply;
    });

    rig.StartPolling(TxChannelCycle);
    RunEventsFor(10000);
    QCOMPARE(rig.owner.timeoutTicks, 0);
    QVERIFY2(rig.owner.refreshes > 300, qPrintable(QString::number(rig.owner.refreshes)));

    rig.sim->Signal(SIGUSR1);
    QVERIFY(RunEventsUntil([&] { return rig.owner.timeoutTicks == 1; }, TestWaits::BeyondReceiveTimeoutMs + 1000));
    QVERIFY2(ticksAtTimeOut >= 30 && ticksAtTimeOut <= 32, qPrintable(QString::number(ticksAtTimeOut)));
}

void TestPollLineFaults::noiseLeavesTheLinkInStep_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("arguments");
    const QString noise = QString::number(NoiseMs);
    const QStringList byteChunks{"--chunk-bytes", "1"};
    // The read is underway after the status reply and three blocks.
    QTest::newRow("connect read") << int(ModelNvx8000) << int(TxMainCycle)
                                  << QStringList{"--noise-ms", noise, "--noise-after", "4"};
    // A byte per chunk: nothing marks where a reply ends but its length.
    QTest::newRow("main cycle, a byte per chunk")
        << int(ModelNvx4000) << int(TxMainCycle) << QStringList{"--noise-ms", noise} + byteChunks;
    QTest::newRow("channel cycle, a byte per chunk")
        << int(ModelNvx6000) << int(TxChannelCycle) << QStringList{"--noise-ms", noise} + byteChunks;
}

void TestPollLineFaults::noiseLeavesTheLinkInStep()
{
    QFETCH(int, model);
    QFETCH(int, mode);
    QFETCH(QStringList, arguments);
    SimPollRig rig(model, arguments);
    QVERIFY(rig.opened);
    const bool duringRead = arguments.contains(QStringLiteral("--noise-after"));
    rig.StartPolling(TxMainCycle);
    if (!duringRead) {
        QVERIFY(RunEventsUntil([] { return ProgrammInfo.DataComplete; }, 5000));
        if (mode != TxMainCycle)
            rig.module.SetTxMode(mode);
        rig.sim->Signal(SIGRTMIN);
    }
    QVERIFY(RunEventsUntil([&] { return !rig.Report().noiseOff.isEmpty(); }, NoiseMs + 5000));
    const int refreshesAfterNoise = rig.owner.refreshes;
    RunEventsFor(BackInStepMs + WatchAfterMs);

    const SimLineReport report = rig.Report();
    QCOMPARE(report.noiseOn.size(), 1);
    const qint64 outOfStep = report.OutOfStepAfterNoiseMs();
    QVERIFY2(outOfStep <= BackInStepMs,
             qPrintable(QStringLiteral("talked over the device %1 ms after the noise").arg(outOfStep)));
    QVERIFY(ProgrammInfo.DataComplete);
    QCOMPARE(rig.owner.timeoutTicks, 0);
    QVERIFY2(rig.owner.refreshes > refreshesAfterNoise + 50, "polling goes on after the noise");
    const QString wrong = ImageDifferences(rig.module.Eeprom, rig.image, 0, ConnectReadBytes);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// The editor's reads: a block read either brings the device's bytes or fails;
// once the noise is over every read succeeds.
void TestPollLineFaults::blockReadsInNoiseHoldTrueBytesOrFail()
{
    ProgrammInfo.ReplyTimeout = 300;
    SimPollRig rig(ModelNvx4000, {"--noise-ms", QString::number(NoiseMs)});
    QVERIFY(rig.opened);
    rig.owner.timer1.start();
    rig.sim->Signal(SIGRTMIN);
    QVERIFY(RunEventsUntil([&] { return !rig.Report().noiseOn.isEmpty(); }, 5000));

    QStringList wrongBlocks;
    int failed = 0;
    int reads = 0;
    while (rig.Report().noiseOff.isEmpty()) {
        for (int block = 36; block <= 62; ++block, ++reads) {
            std::memset(rig.module.Eeprom + block * 8, 0xFF, 8);
            if (rig.module.ReadEEPROMBlock(block) != ReqOk) {
                ++failed;
                continue;
            }
            const int first = block * EepromLayout::BlockSize;
            const QString wrong = ImageDifferences(rig.module.Eeprom, rig.image, first, first + EepromLayout::BlockSize);
            if (!wrong.isEmpty())
                wrongBlocks << QStringLiteral("block %1 (%2)").arg(block).arg(wrong);
        }
    }
    QVERIFY2(wrongBlocks.isEmpty(), qPrintable(wrongBlocks.join(u"; ")));
    qInfo("%d of %d reads in the noise failed", failed, reads);

    for (int block = 36; block <= 62; ++block)
        QCOMPARE(rig.module.ReadEEPROMBlock(block), int(ReqOk));
    const QString wrong = ImageDifferences(rig.module.Eeprom, rig.image, 36 * EepromLayout::BlockSize,
                                           63 * EepromLayout::BlockSize);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_GUILESS_MAIN(TestPollLineFaults)
#include "tst_poll_line_faults.moc"
