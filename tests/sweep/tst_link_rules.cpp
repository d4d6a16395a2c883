// Rules of the link that only a line with exact times shows, each in virtual
// time against the simulated device: a reply doubted by bytes behind it is
// asked for again; a reply that never fits brings the time-out question
// after its 30 ticks; a wait for quiet ends at its time-out when the bytes
// keep coming.
#include <QtTest>

#include "case_world.h"
#include "device/programm_info.h"
#include "device/protocol.h"
#include "device/rs232.h"
#include "device_kinds.h"
#include "program_steps.h"
#include "recorded_check_report.h"
#include "sweep_image.h"
#include "virtual_clock.h"

namespace {

using std::int64_t;

// Block reads as "f 0b", the rest as their letter.
QString RequestsText(const std::vector<TLineTrace::TWrite>& writes, std::size_t from = 0)
{
    QStringList parts;
    for (std::size_t i = from; i < writes.size(); ++i) {
        const std::vector<std::uint8_t>& bytes = writes[i].bytes;
        parts << (bytes[0] == CmdBlockRead ? QStringLiteral("f%1").arg(bytes[1]) : QString(QChar(bytes[0])));
    }
    return parts.join(u' ');
}

SimOptions OptionsOf(const char* kind)
{
    return SimOptionsFor(*FindDeviceKind(kind), BlockReplyLength - 1);
}

// Connected and checked, with the main cycle started.
bool Connect(TCaseWorld& world)
{
    TRecordedCheckReport report;
    if (ConnectAndCheck(world, report) != 0)
        return false;
    StartPolling(world);
    return true;
}

// The block read whose next request was held back longest, for a quiet
// check: the first such in the clean connect read of this device.
struct THeldBlock {
    int block = -1;
    int64_t replyEndNs = 0;
};

THeldBlock BlockBeforeAQuietCheck(const SimOptions& options)
{
    TCaseWorld world(options, SweepImage());
    if (!Connect(world))
        return {};
    WaitForConnectRead(world);
    const TLineTrace& trace = world.owner.Trace();
    for (std::size_t i = 0; i + 1 < trace.writes.size(); ++i) {
        const TLineTrace::TWrite& write = trace.writes[i];
        if (write.bytes[0] != CmdBlockRead)
            continue;
        // The reply's last chunk before the next request.
        int64_t lastChunkNs = 0;
        for (const TLineTrace::TChunk& chunk : trace.chunks)
            if (chunk.order > write.order && chunk.order < trace.writes[i + 1].order)
                lastChunkNs = chunk.atNs;
        if (trace.writes[i + 1].atNs - lastChunkNs > TLineLedger::MinQuietGapNs)
            return {write.bytes[1], lastChunkNs};
    }
    return {};
}

} // namespace

class TestLinkRules : public QObject {
    Q_OBJECT
private slots:
    void replyDoubtedAfterItsTakeIsAskedAgain();
    void replyThatNeverFitsBringsTheTimeOutQuestion();
    void quietWaitEndsAtItsTimeOutWhenBytesKeepComing();
};

// A device 40 ms late gets a quiet check now and then; a byte that comes
// while the next request waits for it doubts the block just taken, which
// may have been cut short: that block is read again.
void TestLinkRules::replyDoubtedAfterItsTakeIsAskedAgain()
{
    const SimOptions options = OptionsOf("late 40");
    const THeldBlock held = BlockBeforeAQuietCheck(options);
    QVERIFY2(held.block >= 0, "no block read was followed by a quiet check");

    TCaseWorld world(options, SweepImage());
    QVERIFY(Connect(world));
    world.owner.PlaceStray(0x55, held.replyEndNs + TVirtualClock::Ms(3));
    WaitForConnectRead(world);

    const std::vector<TLineTrace::TWrite>& writes = world.owner.Trace().writes;
    const QString again = QStringLiteral("f%1 f%1").arg(held.block);
    QVERIFY2(RequestsText(writes).contains(again), qPrintable(QStringLiteral("expected '%1' in: %2").arg(again, RequestsText(writes))));
    for (int address = 0; address < 37 * EepromLayout::BlockSize; ++address)
        QCOMPARE(world.module.Eeprom[address], world.device.Eeprom()[address]);
}

// A byte behind every block reply: each block looks complete, the byte
// behind it spoils the next one, for ever. No reply is ever good, so the
// question comes as for a silent device, after its 30 ticks (1.5 s).
void TestLinkRules::replyThatNeverFitsBringsTheTimeOutQuestion()
{
    SimOptions options = OptionsOf("prompt/1");
    options.dirty.appendBytes = 1;
    options.dirty.appendTo = "f";
    TCaseWorld world(options, SweepImage());
    QVERIFY(Connect(world));
    const int64_t pollingFromNs = world.owner.NowNs();
    world.owner.RunUntil(pollingFromNs + TVirtualClock::Ms(3000));

    const std::vector<int64_t>& questions = world.owner.Trace().questions;
    QVERIFY2(!questions.empty(), "no time-out question in 3 s");
    const int64_t afterMs = (questions.front() - pollingFromNs) / 1000000;
    QVERIFY2(afterMs >= 1500 && afterMs <= 1600, qPrintable(QStringLiteral("the question came after %1 ms").arg(afterMs)));
    QVERIFY(!ProgrammInfo.DataComplete);
}

// A line that never goes quiet: the request waits for quiet no longer than
// its own time-out and then fails without being sent; once the noise ends
// it goes out and is answered.
void TestLinkRules::quietWaitEndsAtItsTimeOutWhenBytesKeepComing()
{
    TCaseWorld world(OptionsOf("prompt/1"), SweepImage());
    ProgrammInfo.ReplyTimeout = 300;
    QCOMPARE(world.module.Open("COM1"), 0);
    const int64_t startNs = world.owner.NowNs();
    constexpr int NoiseMs = 600;
    for (int ms = 5; ms <= NoiseMs; ms += 5)
        world.device.InsertStray(0x55, TVirtualClock::Seconds(startNs + TVirtualClock::Ms(ms)));
    world.owner.RunUntil(startNs + TVirtualClock::Ms(6));
    QVERIFY(RxCount > 0);

    const int64_t askedNs = world.owner.NowNs();
    QCOMPARE(world.module.ReadModelCode(), int(ReqNoReply));
    QVERIFY(world.owner.NowNs() - askedNs >= TVirtualClock::Ms(300));
    QVERIFY(world.owner.NowNs() - startNs < TVirtualClock::Ms(NoiseMs));
    QVERIFY(world.owner.Trace().writes.empty());

    world.owner.RunUntil(startNs + TVirtualClock::Ms(NoiseMs + 1));
    QCOMPARE(world.module.ReadModelCode(), int(ReqOk));
    QCOMPARE(world.module.ModelCode, SweepModel);
}

QTEST_GUILESS_MAIN(TestLinkRules)
#include "tst_link_rules.moc"
