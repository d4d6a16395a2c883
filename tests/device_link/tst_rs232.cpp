// Serial framing: sends clear the receive count, the receive buffer keeps the
// first 256 bytes, waits time out, peeks never wait.
#include "device/programm_info.h"
#include "device/rs232.h"
#include "device/trqmodule.h"
#include "platform/dispatch.h"
#include "poll_rig.h"
#include "program_state.h"

#include <QtTest>
#include <memory>
#include <cstring>
#include <ctime>

class TestRs232 : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void sendClearsCountThenWrites_data();
    void sendClearsCountThenWrites();
    void strayByteMakesCountTwo();
    void surplusIsCountedNotStored();
    void waitTimesOutAndLeavesDestination();
    void waitSleepsWhileNothingComes();
    void peekNeverWaits_data();
    void peekNeverWaits();
    void emptyChunkStillRunsTwoSteps();
    void bytesBeforeASendAreDiscarded();
    void logLinesFollowDebugLevel();
    void writeToClosedPortRaises();

private:
    void ReceiveAtLeast(int count);

    std::unique_ptr<PollRig> rig_;
};

void TestRs232::init()
{
    ResetProgramState();
    ProgrammInfo.ReplyTimeout = 1000;
    rig_ = std::make_unique<PollRig>();
    QVERIFY(rig_->Opened());
}

void TestRs232::cleanup() { rig_.reset(); }

// The macro keeps the event loop running while it waits, which lets the port deliver its bytes. On
// a timeout it returns from this helper only, so the caller's own checks still run.
void TestRs232::ReceiveAtLeast(int count) { QTRY_VERIFY_WITH_TIMEOUT(RxCount >= count, 3000); }

void TestRs232::sendClearsCountThenWrites_data()
{
    QTest::addColumn<int>("arity");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("Send2Bytes f 12") << 2 << QByteArray("\x66\x0C", 2);
    QTest::newRow("Send3Bytes T 14 2") << 3 << QByteArray("\x54\x0E\x02", 3);
    // Arity 0 stands for SendBytes, which takes a pointer and a length instead of single bytes.
    QTest::newRow("SendBytes s 44 50") << 0 << QByteArray("\x73\x2C\x32", 3);
}

void TestRs232::sendClearsCountThenWrites()
{
    QFETCH(int, arity);
    QFETCH(QByteArray, expected);
    // An arbitrary stale count, so the zero checked below must come from the send itself.
    RxCount = 17;
    const auto* b = reinterpret_cast<const unsigned char*>(expected.constData());
    if (arity == 2)
        Send2Bytes(b[0], b[1]);
    else if (arity == 3)
        Send3Bytes(b[0], b[1], b[2]);
    else
        SendBytes(b, 3);
    // Checked before the event loop runs again, so no arriving byte can have altered the count.
    QCOMPARE(RxCount, 0);
    QVERIFY(rig_->peer.WaitForRequests(1));
    QCOMPARE(rig_->peer.Requests().first(), expected);
}

void TestRs232::strayByteMakesCountTwo()
{
    rig_->peer.SetResponder([](const QByteArray&) { return QByteArray("\x04\x99", 2); });
    Send2Bytes('I', 0);
    unsigned char reply[4] = {};
    // Both bytes leave the peer in one write and so arrive as one chunk:
    // a reply longer than its length is not taken.
    QCOMPARE(GetBytes(reply, 1, 1000), 2);
    QCOMPARE(RxCount, 2);
    QCOMPARE(reply[0], 0x00);
}

void TestRs232::surplusIsCountedNotStored()
{
    QByteArray burst(300, 0);
    for (int i = 0; i < burst.size(); ++i)
        burst[i] = static_cast<char>(i % 251);
    Send2Bytes('d', 0);
    // As a device would: the bytes follow the request.
    QVERIFY(rig_->peer.WaitForRequests(1));
    rig_->peer.Write(burst);
    ReceiveAtLeast(300);
    QCOMPARE(RxCount, 300);
    for (int i = 0; i < RxBufferSize; ++i)
        QCOMPARE(RxBuffer[i], static_cast<unsigned char>(i % 251));
    unsigned char reply[10] = {};
    QCOMPARE(GetBytes(reply, 10, 1000), 300);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(reply), 10), QByteArray(10, 0));
}

void TestRs232::waitTimesOutAndLeavesDestination()
{
    Send2Bytes('I', 0);
    // A recognisable filler, so that a wait that fails but still writes to the destination is
    // noticed.
    unsigned char reply[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(GetBytes(reply, 1, 1000), -1);
    QVERIFY2(clock.elapsed() > 1000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(clock.elapsed() < 1500);
    QCOMPARE(reply[0], 0xAA);
}

namespace {
// CPU time of the whole process, all threads included, so work moved to a helper thread would
// count as well.
double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}
} // namespace

// A wait that polled in a loop would burn a whole core for its second.
void TestRs232::waitSleepsWhileNothingComes()
{
    Send2Bytes('I', 0);
    unsigned char reply[1];
    const double cpuBefore = ProcessCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(GetBytes(reply, 1, 1000), -1);
    // CPU seconds per elapsed second: 0.25 s of work in a one-second wait gives 0.25, the limit. A
    // busy loop would come close to 1.
    const double share = (ProcessCpuSeconds() - cpuBefore) / (clock.nsecsElapsed() / 1e9);
    QVERIFY2(share < 0.25, qPrintable(QStringLiteral("%1 % of a core").arg(100 * share)));
}

void TestRs232::peekNeverWaits_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("copied");
    // Too few bytes: the count is returned, but the destination stays untouched.
    QTest::newRow("7 of 10") << 7 << false;
    QTest::newRow("10 of 10") << 10 << true;
    // A surplus doesn't prevent the copy; the first ten bytes are taken and the return value is
    // 12.
    QTest::newRow("12 of 10") << 12 << true;
}

void TestRs232::peekNeverWaits()
{
    QFETCH(int, count);
    QFETCH(bool, copied);
    // Buffer and count are set directly, with no request sent, so the result depends on nothing
    // that arrives over the line.
    for (int i = 0; i < RxBufferSize; ++i)
        RxBuffer[i] = static_cast<unsigned char>(i + 1);
    RxCount = count;
    unsigned char destination[10];
    std::memset(destination, 0xEE, sizeof destination);
    QCOMPARE(PeekBytes(destination, 10), count);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(destination[i], copied ? static_cast<unsigned char>(i + 1) : 0xEE);
}

void TestRs232::emptyChunkStillRunsTwoSteps()
{
    MemoryLog log;
    rig_->module.SetLogMemo(&log);
    rig_->module.TxBusy = 1; // each step then reports itself blocked
    const int before = RxCount;
    // An empty chunk leaves the count alone but still drives the transmit side. Each blocked step
    // logs one line, so two lines mean two steps.
    DataReceived(nullptr, 0);
    QCOMPARE(RxCount, before);
    QCOMPARE(log.lines, QStringList({QStringLiteral("TxIdle: (Blockiert)"), QStringLiteral("TxIdle: (Blockiert)")}));
    rig_->module.TxBusy = 0;
}

void TestRs232::bytesBeforeASendAreDiscarded()
{
    rig_->peer.Write(QByteArray("\x01\x02\x03", 3));
    // The stray bytes must have arrived before the request goes out; otherwise the send would have
    // nothing to discard.
    ReceiveAtLeast(3);
    QCOMPARE(RxBuffer[0], 0x01);
    rig_->peer.SetResponder([](const QByteArray&) { return QByteArray("\x07", 1); });
    Send2Bytes('I', 1);
    unsigned char reply[1] = {};
    // A result of 1 instead of 4 shows that the three earlier bytes no longer count, and the reply
    // is stored at the front of the buffer.
    QCOMPARE(GetBytes(reply, 1, 1000), 1);
    QCOMPARE(reply[0], 0x07);
}

void TestRs232::logLinesFollowDebugLevel()
{
    ProgrammInfo.DebugLevel = 0;
    Send2Bytes('d', 0);
    QVERIFY(rig_->owner.serialLog.isEmpty());

    ProgrammInfo.DebugLevel = 4;
    Send2Bytes('f', 12);
    Send3Bytes('T', 14, 2);
    const unsigned char write[3] = {'S', 1, 2};
    SendBytes(write, 3);
    const unsigned char chunk[2] = {1, 2};
    // Handed over directly instead of through the peer, so the receive line has a fixed place
    // behind the three send lines.
    DataReceived(chunk, 2);
    QCOMPARE(rig_->owner.serialLog.mid(0, 3),
             QStringList({QStringLiteral("Sende 2 Bytes: f, 12"), QStringLiteral("Sende 3 Bytes: T, 14, 2"),
                          QStringLiteral("Sende 3 Bytes")}));
    // Compared by its beginning only, because more text follows the dash.
    QVERIFY(rig_->owner.serialLog.at(3).startsWith(QStringLiteral("OnDataReceive: 2 Byte - ")));

    rig_->owner.serialLog.clear();
    ProgrammInfo.DebugLevel = 1; // only SendBytes and the wait lines
    Send2Bytes('d', 0);
    unsigned char reply[1];
    // With a timeout of 0 the wait gives up without a reply but still writes both its start and
    // its timeout line.
    GetBytes(reply, 1, 0);
    // Exactly two entries, so the Send2Bytes above left no line at this level.
    QCOMPARE(rig_->owner.serialLog.size(), 2);
    QVERIFY(rig_->owner.serialLog.at(0).startsWith(QStringLiteral("Get Bytes (Start) - ")));
    QVERIFY(rig_->owner.serialLog.at(1).startsWith(QStringLiteral("Get Bytes (Timeout) Nur 0 Bytes empfangen - ")));
}

void TestRs232::writeToClosedPortRaises()
{
    // The plain send functions report a closed port by an exception, whereas the module's requests
    // return 1.
    rig_->module.Close();
    QVERIFY_THROWS_EXCEPTION(std::exception, Send2Bytes('d', 0));
}

// Provides an application object with an event loop, which port and waits depend on, but needs no
// display.
QTEST_GUILESS_MAIN(TestRs232)
#include "tst_rs232.moc"
