// Disconnecting with the connect button: polling stops, the device is asked
// to leave PC mode, and the window returns to its idle look; a device that
// does not answer that request is reported and let go all the same.
#include "main_window_state.h"
#include "peer_device.h"
#include "program_rig.h"
#include "test_waits.h"

#include "app/trq_main.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "views/trq_eeprommap.h"

#include <QPlainTextEdit>

namespace {

// Lines of the EEPROM map window that show an erased byte.
int ErasedLinesInMap()
{
    const QStringList lines = EepromForm->Memo1->toPlainText().split(u'\n');
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const QString& line) {
        return line.startsWith(QLatin1String("Adr. ")) && line.endsWith(QLatin1String(" Inh. 255"));
    }));
}

} // namespace

class TestDisconnect : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { ProgramRig::RemoveHelpFile(); }

    void disconnectByConnectButton_data();
    void disconnectByConnectButton();
};

void TestDisconnect::initTestCase()
{
    QVERIFY(ProgramRig::CreateHelpFile());
    ProgramRig::KeepApplicationAfterLastWindow();
}

void TestDisconnect::disconnectByConnectButton_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("leaveAnswered");
    QTest::newRow("NVX-6000, English") << 1 << 1 << true;
    QTest::newRow("NVX-2000, German") << 3 << 0 << true;
    QTest::newRow("leave request unanswered, English") << 4 << 1 << false;
    QTest::newRow("leave request unanswered, German") << 2 << 0 << false;
}

void TestDisconnect::disconnectByConnectButton()
{
    QFETCH(int, model);
    QFETCH(int, language);
    QFETCH(bool, leaveAnswered);

    const QByteArray leave = Request('X', 5);
    PeerDevice peer(NvxConfig::ForModel(model));
    peer.unanswered = [leave, leaveAnswered](const QByteArray& request) { return !leaveAnswered && request == leave; };
    ProgramRig rig;
    QVERIFY2(rig.Start(language, peer.SlavePath()), qPrintable(rig.Error()));
    QVERIFY(rig.ConnectAndWaitForRead());
    QVERIFY(Module->Eeprom[0] != 0xFF || Module->Eeprom[1] != 0xFF);
    QVERIFY(ErasedLinesInMap() < 512);
    if (!leaveAnswered)
        rig.Script().Answer(mrOk);
    const int beforeDisconnect = static_cast<int>(peer.Requests().size());

    QVERIFY(rig.ClickConnect());

    // Polling stopped first: the leave request is the last one, and the
    // ones before it are poll requests whose replies were all waited for.
    const QList<QByteArray> sent = peer.Requests().mid(beforeDisconnect);
    QVERIFY(!sent.isEmpty());
    QCOMPARE(sent.last(), leave);
    QCOMPARE(peer.Count(leave), 1);
    for (const QByteArray& request : sent.mid(0, sent.size() - 1))
        QVERIFY2(request.at(0) == 'd', request.toHex().constData());
    QCOMPARE(IdleMismatches(), QString());
    QCOMPARE(MainForm->StatusPanelText(3), QString());
    // The map window shows the erased image at once, not the device's bytes.
    QCOMPARE(ErasedLinesInMap(), 512);

    if (leaveAnswered) {
        QCOMPARE(rig.Shown().size(), 0);
    } else {
        QCOMPARE(rig.Shown().size(), 1);
        const TShownDialog& shown = rig.Shown().first();
        QCOMPARE(shown.text, QString("Can not terminate PC MODE\r\nNo device found"));
        QCOMPARE(shown.type, mtInformation);
        QCOMPARE(shown.helpContext, 1008);
        QCOMPARE(shown.title, QString("Information"));
        QCOMPARE(shown.buttonNames, QStringList({"OK", "Help"}));
    }
    // Nothing more goes out once the port is closed.
    QTest::qWait(TestWaits::NothingMoreSentMs);
    QCOMPARE(peer.Requests().size(), beforeDisconnect + sent.size());
    QCOMPARE(rig.StuckDialogsClosed(), 0);
}

ZAZERA_PROGRAM_TEST_MAIN(TestDisconnect)
#include "tst_disconnect.moc"
