// How the poll cycle waits for a reply: a reply in pieces is taken with its
// last byte, however many pieces it comes in, and a reply that never comes
// ends in the receive time-out, which only the sequence ticks measure.
#include "device/programm_info.h"
#include "device/rs232.h"
#include "poll_rig.h"
#include "program_state.h"

#include <QtTest>

class TestReplyArrival : public QObject {
    Q_OBJECT
private slots:
    void init();
    void replyInChunksIsTakenWithItsLastByte_data();
    void replyInChunksIsTakenWithItsLastByte();
    void channelReplyByteByByte_data();
    void channelReplyByteByByte();
    void timeOutInThirtyFirstCallThenSameRequestAgain_data();
    void timeOutInThirtyFirstCallThenSameRequestAgain();
};

namespace {

// The link state right after one tick of the sequence timer.
struct TickState {
    int retryCount;
    int awaitReply;
    int rxTimedOut;
};

} // namespace

void TestReplyArrival::init()
{
    ResetProgramState();
    ProgrammInfo.ReplyTimeout = 100;
    ProgrammInfo.DeviceModel = ModelNvx8000;
}

void TestReplyArrival::replyInChunksIsTakenWithItsLastByte_data()
{
    QTest::addColumn<QList<int>>("chunks"); // sizes; they add up to the 11-byte status reply
    QTest::newRow("in one piece") << QList<int>{11};
    QTest::newRow("two pieces") << QList<int>{4, 7};
    QTest::newRow("last byte alone") << QList<int>{10, 1};
    QTest::newRow("first byte alone") << QList<int>{1, 5, 5};
    QTest::newRow("byte by byte") << QList<int>(11, 1);
}

void TestReplyArrival::replyInChunksIsTakenWithItsLastByte()
{
    QFETCH(QList<int>, chunks);
    ProgrammInfo.DataComplete = true;
    PollRig rig;
    QVERIFY(rig.Opened());
    // The device's first reply, learned in the quiet after it (as in a
    // device check) before the next request goes out.
    PollDevice device(8);
    device.AnswerOnly(1);
    rig.AnswerWith(device);
    rig.StartPolling(TxMainCycle);
    QVERIFY(rig.peer.WaitForRequests(2));
    // From here on only the data-received calls step the cycle.
    rig.owner.timer1.stop();
    const int retries = rig.module.RetryCount;

    const QByteArray reply = device.status;
    int sent = 0;
    for (int i = 0; i < chunks.size() - 1; ++i) {
        rig.peer.Write(reply.mid(sent, chunks[i]));
        sent += chunks[i];
        QTRY_COMPARE(RxCount, sent);
        // Chunks do not count towards the time-out; only ticks do.
        QCOMPARE(rig.module.RetryCount, retries);
        QCOMPARE(rig.module.AwaitReply, 1);
        QCOMPARE(rig.owner.refreshes, 1);
    }
    rig.peer.Write(reply.mid(sent));

    QTRY_COMPARE(rig.owner.refreshes, 2);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(rig.module.ChnMode[i], static_cast<int>(reply[i]));
    QCOMPARE(rig.module.LedOutFlags, static_cast<int>(reply[10]));
    // A reply that came whole at once lets the handler's second call send
    // the next request at once; one that paused between its pieces shows a
    // device that may pause, believed only once a quiet gap has shown the
    // reply whole, which the sequence timer then ends.
    if (chunks.size() > 1)
        rig.owner.timer1.start();
    QVERIFY(rig.peer.WaitForRequests(3));
    QCOMPARE(Script(rig.peer.Requests()), QStringLiteral("d d d"));
    if (chunks.size() == 1)
        QCOMPARE(rig.module.RetryCount, 1);
}

void TestReplyArrival::channelReplyByteByByte_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("slotCount");
    // Far more chunks than the 30 steps a reply may stay outstanding.
    QTest::newRow("NVX-4000, 12 bytes") << 4 << 4;
    QTest::newRow("NVX-8000, 16 bytes") << 2 << 8;
}

void TestReplyArrival::channelReplyByteByByte()
{
    QFETCH(int, model);
    QFETCH(int, slotCount);
    ProgrammInfo.DeviceModel = model;
    PollRig rig;
    QVERIFY(rig.Opened());
    PollDevice device(slotCount);
    device.AnswerOnly(1);
    rig.AnswerWith(device);
    rig.StartPolling(TxChannelCycle);
    // The channel request follows once the quiet after the first reply has
    // shown it whole; from then on only the chunks step the cycle.
    QVERIFY(rig.peer.WaitForRequests(2));
    rig.owner.timer1.stop();
    QCOMPARE(Script(rig.peer.Requests().last()), QStringLiteral("G0"));
    const int retries = rig.module.RetryCount;

    const QByteArray reply = device.ChannelReply(0);
    const int lastByte = static_cast<int>(reply.size()) - 1;
    for (int i = 0; i < lastByte; ++i) {
        rig.peer.Write(reply.mid(i, 1));
        QTRY_COMPARE(RxCount, i + 1);
    }
    QCOMPARE(rig.module.RxTimedOut, 0);
    QCOMPARE(rig.module.RetryCount, retries);
    QCOMPARE(rig.module.AwaitReply, 1);
    rig.peer.Write(reply.mid(lastByte));

    // The reply paused between its bytes: the next request waits for the
    // quiet gap that shows it whole, which the sequence timer ends.
    QTRY_COMPARE(rig.owner.refreshes, 2);
    rig.owner.timer1.start();
    QVERIFY(rig.peer.WaitForRequests(3));
    QCOMPARE(Script(rig.peer.Requests()), QStringLiteral("d G0 d"));
    QCOMPARE(rig.owner.refreshes, 2);
    QCOMPARE(rig.module.ChnState[0], static_cast<int>(reply[0]));
}

void TestReplyArrival::timeOutInThirtyFirstCallThenSameRequestAgain_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("dataComplete");
    QTest::addColumn<int>("answers");
    QTest::addColumn<QString>("unanswered");
    QTest::newRow("status request") << int(TxMainCycle) << true << 0 << QStringLiteral("d");
    QTest::newRow("block request") << int(TxMainCycle) << false << 4 << QStringLiteral("f3");
    QTest::newRow("channel request") << int(TxChannelCycle) << false << 5 << QStringLiteral("G2");
}

void TestReplyArrival::timeOutInThirtyFirstCallThenSameRequestAgain()
{
    QFETCH(int, mode);
    QFETCH(bool, dataComplete);
    QFETCH(int, answers);
    QFETCH(QString, unanswered);
    ProgrammInfo.DataComplete = dataComplete;
    PollRig rig;
    QVERIFY(rig.Opened());
    PollDevice device(8);
    device.AnswerOnly(answers);
    rig.AnswerWith(device);
    QList<TickState> ticks;
    QObject::connect(&rig.owner.timer1, &QTimer::timeout, [&] {
        ticks.append({rig.module.RetryCount, rig.module.AwaitReply, rig.module.RxTimedOut});
    });
    rig.StartPolling(mode);

    QTRY_COMPARE_WITH_TIMEOUT(rig.owner.timeoutTicks, 1, 5000);
    QCOMPARE(rig.peer.Requests().size(), answers + 1);
    QCOMPARE(Script(rig.peer.Requests().last()), unanswered);

    qsizetype flagged = 0;
    while (flagged < ticks.size() && ticks[flagged].rxTimedOut == 0)
        ++flagged;
    QVERIFY(flagged >= 29);
    QVERIFY(flagged < ticks.size() - 1); // the tick after it found the flag
    // The sending call counted 1; each later call one more, up to 30.
    for (int j = 0; j < 29; ++j) {
        QCOMPARE(ticks[flagged - 1 - j].retryCount, 30 - j);
        QCOMPARE(ticks[flagged - 1 - j].awaitReply, 1);
    }
    // The 31st call flags the time-out and drops the reply.
    QCOMPARE(ticks[flagged].retryCount, 0);
    QCOMPARE(ticks[flagged].awaitReply, 0);

    // Retry, as the time-out question does it: the next call asks again.
    rig.module.RxTimedOut = 0;
    rig.owner.timer1.start();
    QVERIFY(rig.peer.WaitForRequests(answers + 2));
    QCOMPARE(Script(rig.peer.Requests().last()), unanswered);
    QCOMPARE(rig.owner.refreshes, answers);
}

QTEST_GUILESS_MAIN(TestReplyArrival)
#include "tst_poll_reply_arrival.moc"
