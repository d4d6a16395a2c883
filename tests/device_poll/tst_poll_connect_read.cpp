// The read of EEPROM blocks 0..36 that the main cycle makes once after each
// connect, with its progress texts and its repetition of a bad block.
#include "device/programm_info.h"
#include "poll_rig.h"
#include "program_state.h"
#include "test_waits.h"

#include <QMap>
#include <QtTest>

class TestConnectRead : public QObject {
    Q_OBJECT
private slots:
    void init();
    void badSumRequestsThatBlockAgain();
    void progressTextPerBlock_data();
    void progressTextPerBlock();
    void statusReplyAfterSwitchBackRestartsAtBlock0_data();
    void statusReplyAfterSwitchBackRestartsAtBlock0();
};

namespace {

constexpr int ImageBytesRead = 37 * 8;

QString ProgressText(int percent) { return QStringLiteral("Reading Data...%1%").arg(percent); }

bool ImageHoldsTheReadBlocks(const CTRQBaseModule& module)
{
    for (int a = 0; a < ImageBytesRead; ++a)
        if (module.Eeprom[a] != PollDevice::ImageByte(a))
            return false;
    for (int a = ImageBytesRead; a < EepromLayout::Size; ++a)
        if (module.Eeprom[a] != 0xFF)
            return false;
    return true;
}

int IndexOfFirstBlockRequest(const QList<QByteArray>& requests, int from)
{
    for (int i = from; i < requests.size(); ++i)
        if (requests[i][0] == 'f')
            return i;
    return -1;
}

} // namespace

void TestConnectRead::init()
{
    ResetProgramState();
    ProgrammInfo.ReplyTimeout = 100;
    ProgrammInfo.DeviceModel = ModelNvx8000;
}

void TestConnectRead::badSumRequestsThatBlockAgain()
{
    PollRig rig;
    QVERIFY(rig.Opened());
    PollDevice device(8);
    device.BadSumOnFirstRead(5);
    // The status reply, 39 block replies (the wrong one read again with the
    // block before it, whose end it may hold), then the status reply that
    // shows the last block whole and three more; the fifth status request
    // stays unanswered so the picture holds still.
    device.AnswerOnly(44);
    rig.AnswerWith(device);
    rig.StartPolling(TxMainCycle);

    QTRY_COMPARE(rig.peer.Requests().size(), 45);
    QCOMPARE(Script(rig.peer.Requests()),
             QStringLiteral("d %1 f4 f5 %2 d d d d d").arg(BlockScript(0, 5), BlockScript(6, 36)));
    QCOMPARE(rig.owner.progressText, QString());
    QCOMPARE(rig.owner.progressTexts.size(), 40);
    QCOMPARE(rig.owner.progressTexts.count(ProgressText(13)), 2);
    QVERIFY(ProgrammInfo.DataComplete);
    QCOMPARE(rig.owner.mapUpdates, 1);
    QCOMPARE(rig.owner.refreshes, 44);
    QVERIFY(ImageHoldsTheReadBlocks(rig.module));
}

void TestConnectRead::progressTextPerBlock_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<QString>("text");
    QTest::newRow("block 0") << 0 << ProgressText(0);
    QTest::newRow("block 1") << 1 << ProgressText(2);
    QTest::newRow("block 18") << 18 << ProgressText(50);
    QTest::newRow("block 35") << 35 << ProgressText(97);
    QTest::newRow("block 36") << 36 << ProgressText(100);
}

void TestConnectRead::progressTextPerBlock()
{
    QFETCH(int, block);
    QFETCH(QString, text);
    PollRig rig;
    QVERIFY(rig.Opened());
    PollDevice device(8);
    rig.AnswerWith(device);
    // The text a block request shows is the one in place when the request
    // reaches the device: the next request needs this one's reply first.
    QMap<int, QString> shownAtRequest;
    QObject::connect(&rig.peer, &PtyPeer::RequestReceived, [&](const QByteArray& request) {
        if (request[0] == 'f')
            shownAtRequest.insert(static_cast<unsigned char>(request[1]), rig.owner.progressText);
    });
    rig.StartPolling(TxMainCycle);

    QTRY_VERIFY(ProgrammInfo.DataComplete);
    QCOMPARE(shownAtRequest.value(block), text);
}

void TestConnectRead::statusReplyAfterSwitchBackRestartsAtBlock0_data()
{
    QTest::addColumn<int>("awayMode");
    QTest::newRow("stopped meanwhile") << int(TxStop);
    QTest::newRow("channel cycle meanwhile") << int(TxChannelCycle);
}

void TestConnectRead::statusReplyAfterSwitchBackRestartsAtBlock0()
{
    QFETCH(int, awayMode);
    PollRig rig;
    QVERIFY(rig.Opened());
    PollDevice device(8);
    // Hold the read at block 10; its reply comes once the switch is asked for.
    device.AnswerOnly(11);
    rig.AnswerWith(device);
    rig.StartPolling(TxMainCycle);
    QVERIFY(rig.peer.WaitForRequests(12));
    QTimer::singleShot(20, [&] {
        device.AnswerOnly(-1);
        rig.peer.Write(device.Answer(rig.peer.Requests().last()));
    });

    rig.module.SetTxMode(awayMode);
    QVERIFY(!ProgrammInfo.DataComplete);
    // A read that stops halfway leaves its last progress text in place.
    QVERIFY(rig.owner.progressText.startsWith(QStringLiteral("Reading Data...")));
    const int atSwitchAway = rig.peer.Requests().size();
    QTest::qWait(TestWaits::TwoStepsMs);
    QVERIFY(IndexOfFirstBlockRequest(rig.peer.Requests(), atSwitchAway) < 0);

    const int atSwitchBack = rig.peer.Requests().size();
    rig.module.SetTxMode(TxMainCycle);
    QTRY_VERIFY(ProgrammInfo.DataComplete);
    QTRY_VERIFY(rig.peer.Requests().size() >= atSwitchBack + 39);
    const QList<QByteArray> requests = rig.peer.Requests();
    const int firstBlock = IndexOfFirstBlockRequest(requests, atSwitchBack);
    QVERIFY(firstBlock > atSwitchBack);
    QCOMPARE(Script(requests.mid(firstBlock - 1, 39)), QStringLiteral("d %1 d").arg(BlockScript(0, 36)));
    QVERIFY(ImageHoldsTheReadBlocks(rig.module));
}

QTEST_GUILESS_MAIN(TestConnectRead)
#include "tst_poll_connect_read.moc"
