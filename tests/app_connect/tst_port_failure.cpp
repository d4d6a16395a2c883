// A configured port that does not exist: one warning naming the port, and
// the window stays idle with nothing to work with.
#include "main_window_state.h"
#include "peer_device.h"
#include "program_rig.h"

#include "app/trq_main.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"

#include <QPushButton>

namespace {

// A path under a directory that does not exist, so opening it fails whatever serial ports the
// machine has.
const QString Nowhere = QStringLiteral("/nonexistent/zazera-port");

// Joins the names of the enabled buttons. An empty string means all four are off, and a failed
// comparison prints the names of those that are not.
QString FunctionButtonsEnabled()
{
    QStringList enabled;
    for (QPushButton* button : {MainForm->bt_Editor, MainForm->bt_Overview, MainForm->bt_Dataview,
                                MainForm->bt_Diagnostic})
        if (button->isEnabled())
            enabled << button->objectName();
    return enabled.join(',');
}

} // namespace

class TestPortFailure : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { ProgramRig::RemoveHelpFile(); }

    void portNotAvailable_data();
    void portNotAvailable();
    void failedOpenAfterEarlierConnection();
    void highPortResolvesThroughItsOwnVariable();
};

void TestPortFailure::initTestCase()
{
    QVERIFY(ProgramRig::CreateHelpFile());
    ProgramRig::KeepApplicationAfterLastWindow();
}

// Language 1 is English and 0 is German. COM1 is named as it stands, while COM12 carries the
// device prefix that Windows needs for port numbers above 9: the literal "\\\\.\\COM12" reads
// \\.\COM12 on screen.
void TestPortFailure::portNotAvailable_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("comport");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("COM1, English") << 1 << 1 << "COM1 not available.\r\nPlease select another COM port." << "Warning";
    QTest::newRow("COM1, German")
        << 0 << 1 << QString::fromUtf8("COM1 ist nicht verfügbar.\r\nBitte wählen Sie einen anderen COM-Port.")
        << "Warnung";
    QTest::newRow("COM12, English") << 1 << 12 << "\\\\.\\COM12 not available.\r\nPlease select another COM port."
                                    << "Warning";
    QTest::newRow("COM12, German")
        << 0 << 12
        << QString::fromUtf8("\\\\.\\COM12 ist nicht verfügbar.\r\nBitte wählen Sie einen anderen COM-Port.")
        << "Warnung";
}

void TestPortFailure::portNotAvailable()
{
    QFETCH(int, language);
    QFETCH(int, comport);
    QFETCH(QString, text);
    QFETCH(QString, title);

    ProgramRig rig;
    QVERIFY2(rig.Start(language, Nowhere, comport), qPrintable(rig.Error()));
    // The answer has to be queued before the click, because the warning is modal and is shown and
    // answered before ClickConnect returns.
    rig.Script().Answer(mrOk);

    QVERIFY(rig.ClickConnect());

    QCOMPARE(rig.Shown().size(), 1);
    const TShownDialog& shown = rig.Shown().first();
    QCOMPARE(shown.text, text);
    QCOMPARE(shown.type, mtWarning);
    QCOMPARE(shown.title, title);
    QCOMPARE(shown.helpContext, 1001);
    QCOMPARE(shown.buttonNames, QStringList({"OK", "Help"}));
    QCOMPARE(IdleMismatches(), QString());
    QVERIFY(MainForm->bt_Connect->hasFocus());
    QCOMPARE(rig.StuckDialogsClosed(), 0);
}

void TestPortFailure::failedOpenAfterEarlierConnection()
{
    // The first read of an earlier connection has set DataComplete; the
    // function buttons must not come back for a port that did not open.
    PeerDevice peer(NvxConfig::ForModel(2));
    // Declared after the peer and so destroyed before it: the program closes while its device
    // still exists.
    ProgramRig rig;
    QVERIFY2(rig.Start(1, peer.SlavePath()), qPrintable(rig.Error()));
    QVERIFY(rig.ConnectAndWaitForRead());
    // The same button disconnects when a connection is up. DataComplete stays set afterwards,
    // which is the state this test needs; the check below makes sure of it.
    QVERIFY(rig.ClickConnect());
    QCOMPARE(IdleMismatches(), QString());
    QVERIFY(ProgrammInfo.DataComplete);

    // COM1 now leads nowhere although the program is already running, so the next click has to
    // look the path up again.
    qputenv("ZAZERA_COM1", Nowhere.toLocal8Bit());
    rig.Script().Answer(mrOk);
    QVERIFY(rig.ClickConnect());

    QCOMPARE(rig.Shown().size(), 1);
    QCOMPARE(rig.Shown().first().helpContext, 1001);
    QCOMPARE(FunctionButtonsEnabled(), QString());
    QCOMPARE(ShownPicture(), 0);
    QCOMPARE(IdleMismatches(), QString());
    QCOMPARE(rig.StuckDialogsClosed(), 0);
}

void TestPortFailure::highPortResolvesThroughItsOwnVariable()
{
    PeerDevice peer(NvxConfig::ForModel(4));
    ProgramRig rig;
    // Only port 12 leads to the peer. If the program took the path of COM1 instead, the open would
    // fail and the warning would break the check for no dialogs.
    qputenv("ZAZERA_COM1", Nowhere.toLocal8Bit());
    QVERIFY2(rig.Start(1, peer.SlavePath(), 12), qPrintable(rig.Error()));

    QVERIFY(rig.ClickConnect());

    QCOMPARE(rig.Shown().size(), 0);
    QCOMPARE(ConnectedMismatches(4, 4), QString());
    // The status bar names the port by its short name.
    QCOMPARE(MainForm->StatusPanelText(0), ConnectionText(true, 1, 12));
    // Disconnects while the peer still answers. The variable is then removed because the
    // environment belongs to the process and outlives the rig.
    QVERIFY(rig.ClickConnect());
    qunsetenv("ZAZERA_COM1");
}

ZAZERA_PROGRAM_TEST_MAIN(TestPortFailure)
#include "tst_port_failure.moc"
