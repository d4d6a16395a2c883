// The blocking requests: request bytes, reply handling and result codes.
#include "device/programm_info.h"
#include "device/rs232.h"
#include "device/trqmodule.h"
#include "pty_peer.h"
#include "test_owner.h"

#include <QtTest>
#include <functional>

using Request = std::function<int(CTRQBaseModule&)>;
using Field = std::function<int(const CTRQBaseModule&)>;
Q_DECLARE_METATYPE(Request)
Q_DECLARE_METATYPE(Field)

namespace {
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

QByteArray BlockReply(int sumHigh, int sumLow)
{
    return Bytes({1, 2, 3, 4, 5, 6, 7, 8, sumHigh, sumLow});
}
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

    TestOwner* owner_ = nullptr;
    CTRQBaseModule* module_ = nullptr;
    PtyPeer* peer_ = nullptr;
};

void TestRequests::init()
{
    ProgrammInfo = tProgrammInfo{};
    ProgrammInfo.ReplyTimeout = 1000;
    owner_ = new TestOwner;
    module_ = new CTRQBaseModule(owner_);
    Module = module_;
    peer_ = new PtyPeer;
    QCOMPARE(module_->Open(peer_->SlavePath().toLocal8Bit().constData()), 0);
}

void TestRequests::cleanup()
{
    module_->SetLogMemo(nullptr);
    module_->Close();
    delete peer_;
    delete module_;
    delete owner_;
    Module = nullptr;
}

void TestRequests::AnswerWith(const QByteArray& reply)
{
    peer_->SetResponder([reply](const QByteArray&) { return reply; });
}

void TestRequests::oneByteRequests_data()
{
    QTest::addColumn<Request>("request");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<Field>("field");

    const Field none;
    QTest::newRow("ResetDevice") << Request(&CTRQBaseModule::ResetDevice) << Bytes({'X', 0}) << none;
    QTest::newRow("StartDiagnostic") << Request(&CTRQBaseModule::StartDiagnostic) << Bytes({'M', 5}) << none;
    QTest::newRow("SetDiagChannel 2") << Request([](CTRQBaseModule& m) { return m.SetDiagChannel(2); })
                                      << Bytes({0x54, 0x0E, 0x02}) << none;
    QTest::newRow("StartPcMode") << Request(&CTRQBaseModule::StartPcMode) << Bytes({'X', 4}) << none;
    QTest::newRow("EndPcMode") << Request(&CTRQBaseModule::EndPcMode) << Bytes({'X', 5}) << none;
    QTest::newRow("ReadModelCode") << Request(&CTRQBaseModule::ReadModelCode) << Bytes({'I', 0})
                                   << Field([](const CTRQBaseModule& m) { return m.ModelCode; });
    QTest::newRow("ReadChannelCount") << Request(&CTRQBaseModule::ReadChannelCount) << Bytes({'I', 1})
                                      << Field([](const CTRQBaseModule& m) { return m.ChannelCnt; });
    QTest::newRow("ReadSwMajor") << Request(&CTRQBaseModule::ReadSwMajor) << Bytes({'I', 2})
                                 << Field([](const CTRQBaseModule& m) { return m.SwMajor; });
    QTest::newRow("ReadSwMinor") << Request(&CTRQBaseModule::ReadSwMinor) << Bytes({'I', 3})
                                 << Field([](const CTRQBaseModule& m) { return m.SwMinor; });
    QTest::newRow("ReadProductFamily") << Request(&CTRQBaseModule::ReadProductFamily) << Bytes({'I', 5})
                                       << Field([](const CTRQBaseModule& m) { return m.ProductFamily; });
    QTest::newRow("ReadSetupState") << Request(&CTRQBaseModule::ReadSetupState) << Bytes({'Q', 8})
                                    << Field([](const CTRQBaseModule& m) { return m.SetupState; });
    QTest::newRow("ReadErrorFlags") << Request(&CTRQBaseModule::ReadErrorFlags) << Bytes({'Q', 4})
                                    << Field([](const CTRQBaseModule& m) { return m.ErrorFlags; });
    QTest::newRow("ReadCurrentSetup") << Request(&CTRQBaseModule::ReadCurrentSetup) << Bytes({'Q', 14})
                                      << Field([](const CTRQBaseModule& m) { return m.CurrentSetup; });
}

void TestRequests::oneByteRequests()
{
    QFETCH(Request, request);
    QFETCH(QByteArray, sent);
    QFETCH(Field, field);
    // 0xC4 also shows that the reply byte is taken zero-extended.
    AnswerWith(Bytes({0xC4}));
    QCOMPARE(request(*module_), 0);
    QCOMPARE(peer_->Requests(), QList<QByteArray>({sent}));
    if (field)
        QCOMPARE(field(*module_), 0xC4);
}

void TestRequests::noReplyKeepsFieldAndCostsTheTimeout()
{
    module_->ModelCode = 3;
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(module_->ReadModelCode(), 1);
    QVERIFY(clock.elapsed() > 1000);
    QCOMPARE(module_->ModelCode, 3);

    AnswerWith(Bytes({4}));
    QCOMPARE(module_->ReadModelCode(), 0);
    QCOMPARE(module_->ModelCode, 4);
}

void TestRequests::twoBytesInOneChunkFail()
{
    module_->SwMajor = 9;
    AnswerWith(Bytes({3, 3}));
    QCOMPARE(module_->ReadSwMajor(), 1);
    QCOMPARE(module_->SwMajor, 9);
}

void TestRequests::blockRead_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("result");
    QTest::newRow("good sum") << BlockReply(0x00, 0x24) << 0;
    QTest::newRow("wrong sum keeps the bytes") << BlockReply(0x00, 0x25) << 3;
    QTest::newRow("eleventh byte ignored") << BlockReply(0x00, 0x24) + Bytes({0x77}) << 0;
}

void TestRequests::blockRead()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, result);
    AnswerWith(reply);
    QCOMPARE(module_->ReadEEPROMBlock(5), result);
    QCOMPARE(peer_->Requests(), QList<QByteArray>({Bytes({'f', 5})}));
    for (int i = 0; i < 8; ++i)
        QCOMPARE(module_->Eeprom[40 + i], static_cast<unsigned char>(i + 1));
    QCOMPARE(module_->Eeprom[39], 0xFF);
    QCOMPARE(module_->Eeprom[48], 0xFF);
}

void TestRequests::shortBlockReplyTimesOut()
{
    AnswerWith(BlockReply(0x00, 0x24).left(9));
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(module_->ReadEEPROMBlock(5), 1);
    QVERIFY(clock.elapsed() > 1400);
    for (int i = 40; i < 48; ++i)
        QCOMPARE(module_->Eeprom[i], 0xFF);
}

void TestRequests::blockRefusals()
{
    AnswerWith(BlockReply(0x00, 0x24));
    QCOMPARE(module_->ReadEEPROMBlock(64), 4);
    QCOMPARE(module_->ReadEEPROMBlock(-1), 4);
    module_->TxModeCur = TxMainCycle;
    QCOMPARE(module_->ReadEEPROMBlock(5), 2);
    module_->TxModeCur = TxStop;
    QTest::qWait(50);
    QVERIFY(peer_->Requests().isEmpty());
    QCOMPARE(module_->Eeprom[40], 0xFF);
}

void TestRequests::byteWriteRequests_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<QByteArray>("sent");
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
    module_->Eeprom[address] = 0x32;
    AnswerWith(Bytes({0xEE})); // the reply's value is not examined
    QCOMPARE(module_->WriteEEPROMByte(address), 0);
    QCOMPARE(peer_->Requests(), QList<QByteArray>({sent}));
}

void TestRequests::byteWriteRefusedWhilePolling()
{
    module_->TxModeCur = TxChannelCycle;
    QCOMPARE(module_->WriteEEPROMByte(300), 2);
    module_->TxModeCur = TxStop;
    QTest::qWait(50);
    QVERIFY(peer_->Requests().isEmpty());
}

void TestRequests::requestsOnClosedPortSendNothing()
{
    // A connection given up inside a wait closes the port; whatever request
    // its caller still makes must fail at once instead of writing.
    module_->Close();
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(module_->EndPcMode(), 1);
    QCOMPARE(module_->SetDiagChannel(1), 1);
    QCOMPARE(module_->ReadEEPROMBlock(36), 1);
    QCOMPARE(module_->WriteEEPROMByte(291), 1);
    QVERIFY(clock.elapsed() < 500);
}

void TestRequests::blockAndWriteLogLines()
{
    MemoryLog log;
    module_->SetLogMemo(&log);
    module_->TxModeCur = TxMainCycle; // refused, but the start line is written first
    module_->ReadEEPROMBlock(7);
    module_->WriteEEPROMByte(300);
    module_->TxModeCur = TxStop;
    QCOMPARE(log.lines, QStringList({QStringLiteral("ReadEEPROMBlock liest Block 7"),
                                     QStringLiteral("WriteEEPROMByte schreibt Adresse 300")}));
}

QTEST_GUILESS_MAIN(TestRequests)
#include "tst_requests.moc"
