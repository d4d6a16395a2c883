// Keeping step with the line, rule by rule, on a scripted far end: bytes
// that come too soon, replies longer than their length, a wrong sum, a late
// reply behind the time-out question, and sequences of blocking requests
// that the line must vouch for. (A line that never goes quiet is in
// tests/sweep/tst_link_rules.cpp, in virtual time.)
#include "device/programm_info.h"
#include "device/rs232.h"
#include "device/trqmodule.h"
#include "event_loop_waits.h"
#include "platform/dispatch.h"
#include "poll_rig.h"
#include "program_state.h"
#include "test_waits.h"

#include <QtTest>

namespace {

constexpr unsigned char Stray = 0x77;
constexpr std::int64_t MinQuietGapNs = TLineLedger::MinQuietGapNs;

// A byte on the line now, as noise would put it there; straight after a
// send it is sooner than the request can have crossed the line.
void StrayByteNow()
{
    DataReceived(&Stray, 1);
}

// When each request reached the far end.
class RequestTimes {
public:
    explicit RequestTimes(PtyPeer& peer)
    {
        QObject::connect(&peer, &PtyPeer::RequestReceived, [this] { times.append(MonotonicNs()); });
    }
    QList<std::int64_t> times;
};

} // namespace

class TestPollLineRules : public QObject {
    Q_OBJECT
private slots:
    void init();
    void tooSoonByteIsNotCountedAndSpoilsTheReply();
    void spoiledPollReplyRepeatsTheStepBefore();
    void longerReplyIsDroppedAndTheStepBeforeAskedAgain_data();
    void longerReplyIsDroppedAndTheStepBeforeAskedAgain();
    void wrongSumHoldsTheNextRequestForQuiet();
    void nothingGoesOutWhileTheTimeOutQuestionIsUp();
    void sequenceCountsOnlyWhenTheLineVouchesForIt_data();
    void sequenceCountsOnlyWhenTheLineVouchesForIt();
};

void TestPollLineRules::init()
{
    ResetProgramState();
    ProgrammInfo.ReplyTimeout = 1000;
    ProgrammInfo.DeviceModel = ModelNvx8000;
}

void TestPollLineRules::tooSoonByteIsNotCountedAndSpoilsTheReply()
{
    ProgrammInfo.DataComplete = true;
    PollRig rig;
    QVERIFY(rig.Opened());
    PollDevice device(8);
    rig.AnswerWith(device);
    RequestTimes requests(rig.peer);
    rig.StartPolling(TxMainCycle);
    const std::int64_t strayNs = MonotonicNs();
    StrayByteNow();

    QCOMPARE(RxCount, 0);
    QVERIFY(rig.module.Line.Spoiled());
    QCOMPARE(rig.module.AwaitReply, 0);
    QCOMPARE(rig.owner.refreshes, 0);
    // The status request goes out again, once the line has been quiet.
    QVERIFY(rig.peer.WaitForRequests(2));
    QVERIFY2(requests.times[1] - strayNs >= MinQuietGapNs, qPrintable(QString::number(requests.times[1] - strayNs)));
    QTRY_VERIFY(rig.owner.refreshes >= 2);
    QCOMPARE(rig.module.ChnMode[0], static_cast<int>(device.status[0]));
    QCOMPARE(rig.owner.timeoutTicks, 0);
}

// The stray comes just after the channel request went out: its reply is
// spoiled (or, should the stray count, one byte too long), and the status
// reply before it may have been cut short, so that one is asked again.
void TestPollLineRules::spoiledPollReplyRepeatsTheStepBefore()
{
    PollRig rig;
    QVERIFY(rig.Opened());
    PollDevice device(8);
    rig.AnswerWith(device);
    QObject::connect(&rig.peer, &PtyPeer::RequestReceived, [&](const QByteArray& request) {
        if (rig.peer.Requests().size() == 2)
            StrayByteNow();
        Q_UNUSED(request);
    });
    rig.StartPolling(TxChannelCycle);
    QVERIFY(rig.peer.WaitForRequests(6));
    QCOMPARE(Script(rig.peer.Requests().mid(0, 6)), QStringLiteral("d G0 d G0 d G1"));
    QCOMPARE(rig.module.ChnState[0], static_cast<int>(device.ChannelReply(0)[0]));
}

void TestPollLineRules::longerReplyIsDroppedAndTheStepBeforeAskedAgain_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("dataComplete");
    QTest::addColumn<int>("spoiltRequest"); // counted from 1
    QTest::addColumn<QString>("expected");
    QTest::newRow("block reply in the connect read")
        << int(ModelNvx8000) << int(TxMainCycle) << false << 3 << QStringLiteral("d f0 f1 f0 f1 f2");
    QTest::newRow("channel reply")
        << int(ModelNvx8000) << int(TxChannelCycle) << true << 4 << QStringLiteral("d G0 d G1 d G1 d G2");
    QTest::newRow("status reply in the channel cycle")
        << int(ModelNvx8000) << int(TxChannelCycle) << true << 3 << QStringLiteral("d G0 d G0 d G1");
    QTest::newRow("pulse-control reply")
        << int(ModelNvx4000) << int(TxChannelCycle) << true << 10
        << QStringLiteral("d G0 d G1 d G2 d G3 d g d g d G0");
}

// A stray byte in the same chunk as a reply makes it one byte too long:
// shifted by one, it is not used (no repaint, no field from it).
void TestPollLineRules::longerReplyIsDroppedAndTheStepBeforeAskedAgain()
{
    QFETCH(int, model);
    QFETCH(int, mode);
    QFETCH(bool, dataComplete);
    QFETCH(int, spoiltRequest);
    QFETCH(QString, expected);
    ProgrammInfo.DeviceModel = model;
    ProgrammInfo.DataComplete = dataComplete;
    PollRig rig;
    QVERIFY(rig.Opened());
    PollDevice device(SlotCountOfModel(model));
    rig.peer.SetResponder([&](const QByteArray& request) {
        const QByteArray reply = device.Answer(request);
        return rig.peer.Requests().size() == spoiltRequest ? QByteArray(1, char(Stray)) + reply : reply;
    });
    int refreshesBeforeStray = -1;
    QObject::connect(&rig.peer, &PtyPeer::RequestReceived, [&] {
        if (rig.peer.Requests().size() == spoiltRequest)
            refreshesBeforeStray = rig.owner.refreshes;
    });
    rig.StartPolling(mode);
    const int count = static_cast<int>(expected.count(u' ')) + 1;
    QVERIFY(rig.peer.WaitForRequests(count));
    QCOMPARE(Script(rig.peer.Requests().mid(0, count)), expected);
    // The requests after the stray: the dropped one repainted nothing.
    QCOMPARE(rig.owner.refreshes, refreshesBeforeStray + (count - spoiltRequest - 1));
    QCOMPARE(rig.owner.timeoutTicks, 0);
}

void TestPollLineRules::wrongSumHoldsTheNextRequestForQuiet()
{
    PollRig rig;
    QVERIFY(rig.Opened());
    PollDevice device(8);
    device.BadSumOnFirstRead(3);
    rig.AnswerWith(device);
    RequestTimes requests(rig.peer);
    rig.StartPolling(TxMainCycle);
    QTRY_VERIFY(ProgrammInfo.DataComplete);
    // Read again with the block before it, which may hold the end of what
    // made its sum wrong.
    QCOMPARE(Script(rig.peer.Requests().mid(0, 7)), QStringLiteral("d f0 f1 f2 f3 f2 f3"));
    // The wrong block's reply took its line time at most: the repeat waited
    // for a quiet gap after it.
    const std::int64_t gapNs = requests.times[5] - requests.times[4];
    QVERIFY2(gapNs >= MinQuietGapNs, qPrintable(QString::number(gapNs)));
    for (int i = 0; i < 8; ++i)
        QCOMPARE(rig.module.Eeprom[24 + i], PollDevice::ImageByte(24 + i));
}

// The reply given up comes while the question is up: nothing is sent in
// answer, and after Retry the request waits until the late reply is over.
void TestPollLineRules::nothingGoesOutWhileTheTimeOutQuestionIsUp()
{
    ProgrammInfo.DataComplete = true;
    PollRig rig;
    QVERIFY(rig.Opened());
    PollDevice device(8);
    device.silent = true;
    rig.AnswerWith(device);
    rig.StartPolling(TxMainCycle);
    QTRY_COMPARE_WITH_TIMEOUT(rig.owner.timeoutTicks, 1, TestWaits::BeyondReceiveTimeoutMs);
    QVERIFY(!rig.module.Line.Awaiting());

    RequestTimes requests(rig.peer);
    rig.peer.Write(device.status);
    QTRY_COMPARE(RxCount, static_cast<int>(device.status.size()));
    const std::int64_t lateReplyNs = MonotonicNs();
    RunEventsFor(TestWaits::NothingMoreSentMs);
    QCOMPARE(rig.peer.Requests().size(), 1);
    QCOMPARE(rig.owner.refreshes, 0);

    device.silent = false;
    rig.module.RxTimedOut = 0;
    rig.owner.timer1.start();
    QVERIFY(rig.peer.WaitForRequests(2));
    QVERIFY(requests.times[0] - lateReplyNs >= 0);
    QTRY_VERIFY(rig.owner.refreshes >= 1);
    QCOMPARE(rig.module.ChnMode[0], static_cast<int>(device.status[0]));
}

void TestPollLineRules::sequenceCountsOnlyWhenTheLineVouchesForIt_data()
{
    QTest::addColumn<QList<int>>("strays");    // per answer: 0 none, 1 a stray byte just behind the reply
    QTest::addColumn<bool>("silent");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("requests");
    QTest::newRow("clean: asked once") << QList<int>{0} << false << 0 << QStringLiteral("I0 I1");
    QTest::newRow("a byte behind the last reply: asked again")
        << QList<int>{0, 1, 0} << false << 0 << QStringLiteral("I0 I1 I0 I1");
    QTest::newRow("out of step twice: fails as unanswered")
        << QList<int>{1, 0, 1, 0} << false << 1 << QStringLiteral("I0 I1 I0 I1");
    // A device that says nothing is not a line out of step: no repeat.
    QTest::newRow("silent on a clean line: fails at once") << QList<int>{} << true << 1 << QStringLiteral("I0 I1");
}

// Two identification requests as one sequence; the line vouches for their
// replies only by a quiet gap after the last one.
void TestPollLineRules::sequenceCountsOnlyWhenTheLineVouchesForIt()
{
    QFETCH(QList<int>, strays);
    QFETCH(bool, silent);
    QFETCH(int, result);
    QFETCH(QString, requests);
    ProgrammInfo.ReplyTimeout = 200;
    PollRig rig;
    QVERIFY(rig.Opened());
    int answered = 0;
    rig.peer.SetResponder([&](const QByteArray& request) {
        if (silent)
            return QByteArray();
        if (strays.value(answered++) == 1)
            QTimer::singleShot(5, [&] { rig.peer.Write(Bytes({Stray})); });
        return Bytes({request[1] + 3});
    });
    const int got = rig.module.RequestSequence([&] {
        const int failed = rig.module.ReadModelCode();
        return failed | rig.module.ReadChannelCount();
    });
    QCOMPARE(got, result);
    QCOMPARE(Script(rig.peer.Requests()), requests);
    if (result == ReqOk) {
        QCOMPARE(rig.module.ModelCode, 3);
        QCOMPARE(rig.module.ChannelCnt, 4);
    }
}

QTEST_GUILESS_MAIN(TestPollLineRules)
#include "tst_poll_line_rules.moc"
