// Cancel on the receive time-out question while a view is open, or while a
// view button's handler waits: the view closes (the diagnostic window
// without its warning) or does not open, no further request goes out, and
// the main window is idle as after a disconnect.
#include "main_window_state.h"
#include "peer_device.h"
#include "program_rig.h"
#include "test_waits.h"
#include "view_rig.h"

#include "app/trq_main.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "platform/widgets/app_message_box.h"
#include "views/trq_dataview.h"
#include "views/trq_diagnostic.h"
#include "views/trq_overview.h"

#include <QPushButton>

namespace {

constexpr int QuestionTimeoutMs = 10000;

enum Moment { WhileOpen, BeforeOpening, AfterClosing };

QPushButton* ButtonOf(QDialog* view)
{
    if (view == ViewForm)
        return MainForm->bt_Overview;
    if (view == DataForm)
        return MainForm->bt_Dataview;
    return MainForm->bt_Diagnostic;
}

QDialog* ViewNamed(const QString& name)
{
    if (name == "overview")
        return ViewForm;
    if (name == "data")
        return DataForm;
    return DiagForm;
}

bool IsQuestion(const TShownDialog& shown)
{
    return shown.text == "RX-TimeOut! Retry?";
}

} // namespace

class TestViewTimeoutCancel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { ProgramRig::RemoveHelpFile(); }

    void cancelEndsTheConnection_data();
    void cancelEndsTheConnection();
};

void TestViewTimeoutCancel::initTestCase()
{
    QVERIFY(ProgramRig::CreateHelpFile());
    ProgramRig::KeepApplicationAfterLastWindow();
}

void TestViewTimeoutCancel::cancelEndsTheConnection_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("moment");
    QTest::newRow("overview open") << "overview" << int(WhileOpen);
    QTest::newRow("device data open") << "data" << int(WhileOpen);
    QTest::newRow("diagnostic window open") << "diagnostic" << int(WhileOpen);
    QTest::newRow("overview: while its cycle starts") << "overview" << int(BeforeOpening);
    QTest::newRow("diagnostic: while polling stops") << "diagnostic" << int(BeforeOpening);
    QTest::newRow("diagnostic: after its window") << "diagnostic" << int(AfterClosing);
}

void TestViewTimeoutCancel::cancelEndsTheConnection()
{
    QFETCH(QString, view);
    QFETCH(int, moment);
    PeerDevice peer(NvxConfig::ForModel(4));
    ProgramRig rig;
    QVERIFY(rig.Start(0, peer.SlavePath()));
    QDialog* window = ViewNamed(view);
    const bool diagnostic = window == DiagForm;
    QVERIFY(rig.ConnectAndWaitForRead());
    RequestLog log(peer);
    if (diagnostic)
        rig.Script().Answer(mrYes);
    if (moment == AfterClosing)
        rig.Script().Answer(mrOk);
    rig.Script().Answer(IDCANCEL);

    int silentFrom = -1;
    // The device falls silent with a poll request outstanding that will
    // never be answered.
    auto fallSilent = [&] {
        silentFrom = log.Size();
        peer.silent = true;
        QTRY_VERIFY(log.Size() > silentFrom);
    };
    if (moment == BeforeOpening)
        fallSilent();
    const bool opened = ClickAndRunInside(ButtonOf(window), window, [&] {
        QTRY_VERIFY(log.Size() > 2);
        fallSilent();
        if (moment == AfterClosing)
            window->close();
    });
    // The handler has returned: the question came and was answered.
    QTRY_VERIFY_WITH_TIMEOUT(!rig.Shown().isEmpty() && IsQuestion(rig.Shown().last()), QuestionTimeoutMs);
    QCOMPARE(opened, moment != BeforeOpening);
    QVERIFY(!window->isVisible());
    QCOMPARE(IdleMismatches(), QString());
    QCOMPARE(ProgrammInfo.DiagExitQuiet, 1);

    // What was shown: the confirmation of the diagnostic mode, the warning
    // when the user closed the window, and the question; above all no
    // error box of a write to the closed port.
    QStringList shown;
    for (const TShownDialog& dialog : rig.Shown())
        shown << (IsQuestion(dialog) ? "question" : QString::number(dialog.helpContext));
    QStringList expected;
    if (diagnostic)
        expected << "1000";
    if (moment == AfterClosing)
        expected << "1015";
    expected << "question";
    QCOMPARE(shown, expected);

    // Only the request that went unanswered followed the silence, and
    // nothing at all followed the answer.
    QVERIFY2(log.Size() - silentFrom == 1, log.From(silentFrom).join(",").toHex().constData());
    const int afterCancel = log.Size();
    QTest::qWait(TestWaits::NothingMoreSentMs);
    QCOMPARE(log.Size(), afterCancel);
    for (const QByteArray& request : log.From(0))
        QVERIFY2(request.at(0) != 'X', "no reset and no leave request");
    QCOMPARE(rig.StuckDialogsClosed(), 0);
}

ZAZERA_PROGRAM_TEST_MAIN(TestViewTimeoutCancel)
#include "tst_timeout_cancel.moc"
