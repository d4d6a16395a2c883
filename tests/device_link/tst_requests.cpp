// The blocking requests: request bytes, reply handling and result codes.
#include "device/programm_info.h"
#include "device/rs232.h"
#include "device/trqmodule.h"
#include "poll_rig.h"
#include "program_state.h"
#include "test_waits.h"

#include <QtTest>
#include <functional>
#include <memory>

using RequestCall = std::function<int(CTRQBaseModule&)>;
using Field = std::function<int(const CTRQBaseModule&)>;
// Lets QtTest carry these function types as table columns. The macro has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(RequestCall)
Q_DECLARE_METATYPE(Field)

namespace {
// The eight data bytes add up to 36 = 0x24, and the sum follows them in two bytes, high byte
// first. A good reply is therefore BlockReply(0x00, 0x24).
QByteArray BlockReply(int sumHigh, int sumLow) { return Bytes({1, 2, 3, 4, 5, 6, 7, 8, sumHigh, sumLow}); }
} // namespace

class TestRequests : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void oneByteRequests_data();
    void oneByteRequests();
    void noReplyKeepsFieldAndCostsTheTimeout();
    void twoBytesInOneChunkFail();
    void blockRead_data();
    void blockRead();
    void shortBlockReplyTimesOut();
    void blockRefusals();
    void byteWriteRequests_data();
    void byteWriteRequests();
    void byteWriteRefusedWhilePolling();
    void requestsOnClosedPortSendNothing();
    void blockAndWriteLogLines();

private:
    void AnswerWith(const QByteArray& reply);

    // Rebuilt for every test, so no request list, responder or module state is carried over.
    std::unique_ptr<PollRig> rig_;
};

void TestRequests::init()
{
    ResetProgramState();
    // The elapsed-time checks below are based on this value, in milliseconds.
    ProgrammInfo.ReplyTimeout = 1000;
    rig_ = std::make_unique<PollRig>();
    // A failure in init makes QtTest skip the test function, so the tests can take an open port
    // for granted.
    QVERIFY(rig_->Opened());
}

void TestRequests::cleanup() { rig_.reset(); }

// The reply is captured by value because the responder outlives this call. It gives the same
// answer to each request until it is replaced.
void TestRequests::AnswerWith(const QByteArray& reply)
{
    rig_->peer.SetResponder([reply](const QByteArray&) { return reply; });
}

void TestRequests::oneByteRequests_data()
{
    QTest::addColumn<RequestCall>("request");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<Field>("field");

    // An empty function marks requests that store nothing; oneByteRequests tests for it before
    // comparing a field.
    const Field none;
    QTest::newRow("ResetDevice") << RequestCall(&CTRQBaseModule::ResetDevice) << Bytes({'X', 0}) << none;
    QTest::newRow("StartDiagnostic") << RequestCall(&CTRQBaseModule::StartDiagnostic) << Bytes({'M', 5}) << none;
    // A lambda supplies the channel argument, since RequestCall passes just the module. The
    // channel becomes the third request byte.
    QTest::newRow("SetDiagChannel 2") << RequestCall([](CTRQBaseModule& m) { return m.SetDiagChannel(2); })
                                      << Bytes({0x54, 0x0E, 0x02}) << none;
    QTest::newRow("StartPcMode") << RequestCall(&CTRQBaseModule::StartPcMode) << Bytes({'X', 4}) << none;
    QTest::newRow("EndPcMode") << RequestCall(&CTRQBaseModule::EndPcMode) << Bytes({'X', 5}) << none;
    QTest::newRow("ReadModelCode") << RequestCall(&CTRQBaseModule::ReadModelCode) << Bytes({'I', 0})
                                   << Field([](const CTRQBaseModule& m) { return m.ModelCode; });
    QTest::newRow("ReadChannelCount") << RequestCall(&CTRQBaseModule::ReadChannelCount) << Bytes({'I', 1})
                                      << Field([](const CTRQBaseModule& m) { return m.ChannelCnt; });
    QTest::newRow("ReadSwMajor") << RequestCall(&CTRQBaseModule::ReadSwMajor) << Bytes({'I', 2})
                                 << Field([](const CTRQBaseModule& m) { return m.SwMajor; });
    QTest::newRow("ReadSwMinor") << RequestCall(&CTRQBaseModule::ReadSwMinor) << Bytes({'I', 3})
                                 << Field([](const CTRQBaseModule& m) { return m.SwMinor; });
    QTest::newRow("ReadProductFamily") << RequestCall(&CTRQBaseModule::ReadProductFamily) << Bytes({'I', 5})
                                       << Field([](const CTRQBaseModule& m) { return m.ProductFamily; });
    QTest::newRow("ReadSetupState") << RequestCall(&CTRQBaseModule::ReadSetupState) << Bytes({'Q', 8})
                                    << Field([](const CTRQBaseModule& m) { return m.SetupState; });
    QTest::newRow("ReadErrorFlags") << RequestCall(&CTRQBaseModule::ReadErrorFlags) << Bytes({'Q', 4})
                                    << Field([](const CTRQBaseModule& m) { return m.ErrorFlags; });
    QTest::newRow("ReadCurrentSetup") << RequestCall(&CTRQBaseModule::ReadCurrentSetup) << Bytes({'Q', 14})
                                      << Field([](const CTRQBaseModule& m) { return m.CurrentSetup; });
}

void TestRequests::oneByteRequests()
{
    QFETCH(RequestCall, request);
    QFETCH(QByteArray, sent);
    QFETCH(Field, field);
    // 0xC4 also shows that the reply byte is taken zero-extended.
    AnswerWith(Bytes({0xC4}));
    QCOMPARE(request(rig_->module), 0);
    // Comparing the whole list proves that exactly one request went out, with neither a repeat nor
    // an extra byte.
    QCOMPARE(rig_->peer.Requests(), QList<QByteArray>({sent}));
    if (field)
        QCOMPARE(field(rig_->module), 0xC4);
}

void TestRequests::noReplyKeepsFieldAndCostsTheTimeout()
{
    // A value that differs from zero and from the later reply, so both clearing and overwriting
    // the field would be noticed.
    rig_->module.ModelCode = 3;
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(rig_->module.ReadModelCode(), 1);
    QVERIFY(clock.elapsed() > 1000);
    QCOMPARE(rig_->module.ModelCode, 3);

    // After a timeout the same module must work again without being reopened.
    AnswerWith(Bytes({4}));
    QCOMPARE(rig_->module.ReadModelCode(), 0);
    QCOMPARE(rig_->module.ModelCode, 4);
}

// A one-byte request accepts exactly one byte. A surplus byte gives the same result 1 as silence,
// and the field keeps its old value although a byte was there to take.
void TestRequests::twoBytesInOneChunkFail()
{
    rig_->module.SwMajor = 9;
    AnswerWith(Bytes({3, 3}));
    QCOMPARE(rig_->module.ReadSwMajor(), 1);
    QCOMPARE(rig_->module.SwMajor, 9);
}

void TestRequests::blockRead_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("stored");
    QTest::newRow("good sum") << BlockReply(0x00, 0x24) << 0 << true;
    QTest::newRow("wrong sum keeps the bytes") << BlockReply(0x00, 0x25) << 3 << true;
    QTest::newRow("high sum byte counts") << BlockReply(0x01, 0x24) << 3 << true;
    // A stray byte in front of a block, in the same chunk, shifts it by one,
    // and its sum may still match: eleven bytes are never a block.
    QTest::newRow("a stray in front: not trusted, image kept") << Bytes({0xE1}) + BlockReply(0x00, 0x24) << 1 << false;
}

void TestRequests::blockRead()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, result);
    QFETCH(bool, stored);
    AnswerWith(reply);
    QCOMPARE(rig_->module.ReadEEPROMBlock(5), result);
    QCOMPARE(rig_->peer.Requests(), QList<QByteArray>({Bytes({'f', 5})}));
    for (int i = 0; i < 8; ++i)
        QCOMPARE(rig_->module.Eeprom[40 + i], static_cast<unsigned char>(stored ? i + 1 : 0xFF));
    QCOMPARE(rig_->module.Eeprom[39], 0xFF);
    QCOMPARE(rig_->module.Eeprom[48], 0xFF);
}

void TestRequests::shortBlockReplyTimesOut()
{
    // Nine of ten bytes: the data is complete but half of the sum is missing.
    AnswerWith(BlockReply(0x00, 0x24).left(9));
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(rig_->module.ReadEEPROMBlock(5), 1);
    // A block read waits longer than the one-byte requests, so its bound lies above the 1000 ms
    // set in init.
    QVERIFY(clock.elapsed() > 1400);
    // Nothing from an incomplete reply may reach the image, not even the eight data bytes that did
    // arrive.
    for (int i = 40; i < 48; ++i)
        QCOMPARE(rig_->module.Eeprom[i], 0xFF);
}

void TestRequests::blockRefusals()
{
    // The peer would answer correctly, so a refusal can come from the module alone.
    AnswerWith(BlockReply(0x00, 0x24));
    // Blocks run from 0 to 63, as 64 * 8 = 512 is the size of the image.
    QCOMPARE(rig_->module.ReadEEPROMBlock(64), 4);
    QCOMPARE(rig_->module.ReadEEPROMBlock(-1), 4);
    rig_->module.TxModeCur = TxMainCycle;
    QCOMPARE(rig_->module.ReadEEPROMBlock(5), 2);
    // Back to stop before the wait, so that the request list speaks for the refused calls alone.
    rig_->module.TxModeCur = TxStop;
    // A request sent by mistake needs time to reach the peer; without this wait the list could be
    // empty too early.
    QTest::qWait(TestWaits::TwoStepsMs);
    QVERIFY(rig_->peer.Requests().isEmpty());
    QCOMPARE(rig_->module.Eeprom[40], 0xFF);
}

void TestRequests::byteWriteRequests_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<QByteArray>("sent");
    // 300 is 0x12C. The command letter carries the ninth address bit, 's' from 256 on and 'S'
    // below, and the second byte is the low part, 0x2C. The third is the value to write.
    QTest::newRow("300") << 300 << Bytes({0x73, 0x2C, 0x32});
    QTest::newRow("255") << 255 << Bytes({'S', 0xFF, 0x32});
    QTest::newRow("256") << 256 << Bytes({'s', 0x00, 0x32});
    QTest::newRow("0") << 0 << Bytes({'S', 0x00, 0x32});
    QTest::newRow("511") << 511 << Bytes({'s', 0xFF, 0x32});
}

void TestRequests::byteWriteRequests()
{
    QFETCH(int, address);
    QFETCH(QByteArray, sent);
    // WriteEEPROMByte takes just an address and sends what the image holds there, so the value
    // must be stored first.
    rig_->module.Eeprom[address] = 0x32;
    AnswerWith(Bytes({0xEE})); // the reply's value is not examined
    QCOMPARE(rig_->module.WriteEEPROMByte(address), 0);
    QCOMPARE(rig_->peer.Requests(), QList<QByteArray>({sent}));
}

void TestRequests::byteWriteRefusedWhilePolling()
{
    rig_->module.TxModeCur = TxChannelCycle;
    // Result 2 is the same refusal that a block read gives while a cycle runs.
    QCOMPARE(rig_->module.WriteEEPROMByte(300), 2);
    rig_->module.TxModeCur = TxStop;
    QTest::qWait(TestWaits::TwoStepsMs);
    QVERIFY(rig_->peer.Requests().isEmpty());
}

void TestRequests::requestsOnClosedPortSendNothing()
{
    // A connection given up inside a wait closes the port; whatever request
    // its caller still makes must fail at once instead of writing.
    rig_->module.Close();
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(rig_->module.EndPcMode(), 1);
    QCOMPARE(rig_->module.SetDiagChannel(1), 1);
    QCOMPARE(rig_->module.ReadEEPROMBlock(36), 1);
    QCOMPARE(rig_->module.WriteEEPROMByte(291), 1);
    // Four requests that each waited for a reply would need more than four seconds. Staying under
    // 500 ms proves that none of them waited, although they return the same 1 as a timeout.
    QVERIFY(clock.elapsed() < 500);
}

void TestRequests::blockAndWriteLogLines()
{
    MemoryLog log;
    rig_->module.SetLogMemo(&log);
    rig_->module.TxModeCur = TxMainCycle; // refused, but the start line is written first
    rig_->module.ReadEEPROMBlock(7);
    rig_->module.WriteEEPROMByte(300);
    rig_->module.TxModeCur = TxStop;
    // Two lines for two refused calls: the refusal itself isn't logged and shows in the result
    // code alone.
    QCOMPARE(log.lines, QStringList({QStringLiteral("ReadEEPROMBlock liest Block 7"),
                                     QStringLiteral("WriteEEPROMByte schreibt Adresse 300")}));
}

QTEST_GUILESS_MAIN(TestRequests)
#include "tst_requests.moc"
