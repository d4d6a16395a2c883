// The common guard of the three view buttons, in its order: nothing before
// the first read is complete, message 230 while the device reports an
// invalid user setup, the plain not-connected box without a connection.
// No view opens, no polling mode changes, nothing is sent for it.
#include "main_window_state.h"
#include "peer_device.h"
#include "program_rig.h"
#include "test_waits.h"
#include "view_rig.h"

#include "app/trq_main.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "shell/message_texts.h"
#include "views/trq_dataview.h"
#include "views/trq_diagnostic.h"
#include "views/trq_overview.h"

#include <QPushButton>

namespace {

// The values of both enums index the name arrays in guardRefuses_data, so their orders must match.
enum Button { Overview, Dataview, Diagnostic };
enum Reason { NotComplete, InvalidSetup, NotConnected };

// Calls the click handler directly, so the guard is reached whether or not the button is enabled.
void Press(Button button)
{
    switch (button) {
    case Overview: MainForm->bt_OverviewClick(); break;
    case Dataview: MainForm->bt_DataviewClick(); break;
    case Diagnostic: MainForm->bt_DiagnosticClick(); break;
    }
}

bool AnyViewShown()
{
    return ViewForm->isVisible() || DataForm->isVisible() || DiagForm->isVisible();
}

} // namespace

class TestViewButtonGuards : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { ProgramRig::RemoveHelpFile(); }

    void guardRefuses_data();
    void guardRefuses();
};

void TestViewButtonGuards::initTestCase()
{
    // Made once for all rows, since a missing help file would add a warning to the dialogs at the
    // start.
    QVERIFY(ProgramRig::CreateHelpFile());
    ProgramRig::KeepApplicationAfterLastWindow();
}

void TestViewButtonGuards::guardRefuses_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("reason");
    const char* buttons[] = {"overview", "device data", "diagnostic"};
    const char* reasons[] = {"first read not complete", "invalid user setup", "not connected"};
    // Gives nine rows; reason 1 with button 2, for example, is named "diagnostic, invalid user
    // setup".
    for (int reason : {NotComplete, InvalidSetup, NotConnected})
        for (int button : {Overview, Dataview, Diagnostic})
            QTest::addRow("%s, %s", buttons[button], reasons[reason]) << button << reason;
}

// Brings a fresh device and program into the row's state, presses the button and compares dialogs,
// polling mode and requests with what the refusal allows.
void TestViewButtonGuards::guardRefuses()
{
    QFETCH(int, button);
    QFETCH(int, reason);

    NvxConfig config = NvxConfig::ForModel(4);
    if (reason == InvalidSetup)
        config.setupState = 0x08;
    PeerDevice peer(config);
    // A slow device: the first read takes a few seconds.
    if (reason == NotComplete)
        peer.replyDelayMs = 40;
    // Declared after the peer, so it is destroyed first, while the peer still exists.
    ProgramRig rig;
    QVERIFY(rig.Start(0, peer.SlavePath()));
    if (reason == NotComplete) {
        QVERIFY(rig.ClickConnect());
        // Secures the row's premise: a read that had already finished would leave nothing for this
        // guard to refuse.
        QVERIFY(!ProgrammInfo.DataComplete);
    } else {
        QVERIFY(rig.ConnectAndWaitForRead());
    }
    // The connect button also disconnects, so this second click drops the connection after a
    // completed read.
    if (reason == NotConnected)
        QVERIFY(rig.ClickConnect());
    const int modeBefore = Module->TxModeCur;
    const int shownBefore = static_cast<int>(rig.Shown().size());
    RequestLog log(peer);
    // No answer is queued for the incomplete read, because no box is expected there.
    if (reason != NotComplete)
        rig.Script().Answer(mrOk);

    Press(static_cast<Button>(button));

    QVERIFY(!AnyViewShown());
    QCOMPARE(Module->TxModeCur, modeBefore);
    // Leaves out the dialogs from before the press: with shownBefore at 2, the list starts at the
    // third one.
    const QList<TShownDialog> shown = rig.Shown().mid(shownBefore);
    switch (reason) {
    case NotComplete:
        QCOMPARE(shown.size(), 0);
        // Still false after the press, so the button was refused while the read was running.
        QVERIFY(!ProgrammInfo.DataComplete);
        break;
    case InvalidSetup:
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, MessageText(MessageId::CorrectUserSetup));
        QCOMPARE(shown[0].type, mtError);
        QCOMPARE(shown[0].buttonNames, QStringList({"OK", "Help"}));
        QCOMPARE(shown[0].helpContext, 1018);
        break;
    case NotConnected:
        QCOMPARE(shown.size(), 1);
        // The literal texts belong to language 0, which was passed to Start above.
        QCOMPARE(shown[0].text, QString("Kein Gerät angeschlossen oder connected"));
        QCOMPARE(shown[0].title, QString("Fehler"));
        QCOMPARE(shown[0].type, mtCustom);
        QCOMPARE(shown[0].buttonNames, QStringList({"OK"}));
        QCOMPARE(shown[0].helpContext, 0);
        QCOMPARE(IdleMismatches(), QString());
        break;
    }
    // Gives a wrongly sent request 300 ms, six steps of 50 ms, to turn up before the log is read.
    QTest::qWait(TestWaits::NothingMoreSentMs);
    // The log need not be empty: requests beginning with 'd' or 'f' are accepted, and another
    // first byte fails the row with the request's bytes in the message.
    for (const QByteArray& request : log.From(0))
        QVERIFY2(request.at(0) == 'd' || request.at(0) == 'f', request.toHex().constData());
    QCOMPARE(rig.StuckDialogsClosed(), 0);
}

ZAZERA_PROGRAM_TEST_MAIN(TestViewButtonGuards)
#include "tst_guards.moc"
