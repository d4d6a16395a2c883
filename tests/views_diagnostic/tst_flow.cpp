// The diagnostic mode on the wire, against an in-process device: the
// confirmation (No sends nothing, any other answer goes on), the start
// request and the channel cycle while the window is open, what the window
// shows and when it is refreshed, and the way out: warning, reset, a pause
// of at least 500 ms and the main cycle again.
#include "peer_device.h"
#include "program_rig.h"
#include "test_waits.h"
#include "view_rig.h"

#include "app/trq_main.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "platform/widgets/bar_gauge.h"
#include "platform/widgets/up_down.h"
#include "shell/message_texts.h"
#include "views/trq_diagnostic.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QToolButton>

namespace {

void VerifyDialog(const TShownDialog& shown, int messageId, TMsgDlgType type, const QStringList& buttons,
                  int helpContext)
{
    QCOMPARE(shown.text, MessageText(messageId));
    QCOMPARE(shown.type, type);
    QCOMPARE(shown.buttonNames, buttons);
    QCOMPARE(shown.helpContext, helpContext);
}

// Steps the window's channel and waits until the channel cycle runs again.
void StepChannelAndWait(RequestLog& log, TUDBtnType direction)
{
    const int before = log.Size();
    QToolButton* arrow = direction == btNext ? DiagForm->UpDown1->NextButton() : DiagForm->UpDown1->PrevButton();
    QTest::mouseClick(arrow, Qt::LeftButton);
    QTRY_VERIFY(ChannelCycleSeen(log.From(before)));
}

} // namespace

class TestDiagnosticFlow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { ProgramRig::RemoveHelpFile(); }

    void noSendsNothing();
    void enterWatchAndLeave_data();
    void enterWatchAndLeave();
    void refreshedForItsChannelOnly();
    void resizeCentresThePanel();
};

void TestDiagnosticFlow::initTestCase()
{
    QVERIFY(ProgramRig::CreateHelpFile());
    ProgramRig::KeepApplicationAfterLastWindow();
}

void TestDiagnosticFlow::noSendsNothing()
{
    PeerDevice peer(NvxConfig::ForModel(4));
    ProgramRig rig;
    QVERIFY(StartConnected(rig, peer, 0));
    RequestLog log(peer);
    rig.Script().Answer(mrNo);

    QVERIFY(!ClickAndRunInside(MainForm->bt_Diagnostic, DiagForm, [] {}));
    QCOMPARE(rig.Shown().size(), 1);
    VerifyDialog(rig.Shown().at(0), MessageId::ConfirmDiagnostic, mtWarning, {"Yes", "No", "Help"}, 1000);
    QTest::qWait(TestWaits::NothingMoreSentMs);
    QVERIFY(log.Size() > 0);
    QVERIFY2(OnlyStatusRequests(log.From(0)), "only the main cycle goes on");
    QCOMPARE(Module->TxModeCur, int(TxMainCycle));
}

void TestDiagnosticFlow::enterWatchAndLeave_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("language");
    QTest::newRow("Yes") << int(mrYes) << 0;
    // The confirmation closed through its frame goes on as Yes.
    QTest::newRow("closed through the frame") << int(mrCancel) << 1;
}

void TestDiagnosticFlow::enterWatchAndLeave()
{
    QFETCH(int, answer);
    QFETCH(int, language);
    PeerDevice peer(NvxConfig::ForModel(4));
    ProgramRig rig;
    QVERIFY(StartConnected(rig, peer, language));
    RequestLog log(peer);
    rig.Script().Answer(answer);
    // The end-of-diagnostic warning, queued now so that a failing check
    // cannot leave it waiting for an answer.
    rig.Script().Answer(mrOk);

    int start = -1;
    QVERIFY(ClickAndRunInside(MainForm->bt_Diagnostic, DiagForm, [&] {
        start = log.IndexOf(Request('M', 5));
        QVERIFY(start >= 0);
        QVERIFY(OnlyStatusRequests(log.From(0).mid(0, start)));
        QTRY_VERIFY(ChannelCycleSeen(log.From(start + 1)));
        QCOMPARE(Module->TxModeCur, int(TxChannelCycle));
        QCOMPARE(DiagForm->windowTitle(), language == 0 ? QString("Diagnose") : QString("Diagnostic"));
        QCOMPARE(DiagForm->ed_ChnNrD->text(), QString("1"));
        QVERIFY(DiagForm->ed_Analog->isVisible());
        // Volts with two decimals and a point, whatever the locale.
        QTRY_VERIFY(QRegularExpression("^\\d+\\.\\d\\d V$").match(DiagForm->ed_Analog->text()).hasMatch());
        QCOMPARE(DiagForm->ed_Tx->text(), QString("OK"));
        QCOMPARE(DiagForm->ed_Rx->text(), QString("OK"));
        // Opening the window selects no channel.
        for (const QByteArray& request : log.From(start))
            QVERIFY(request.at(0) != 'T');
        QTest::mouseClick(DiagForm->bt_OK, Qt::LeftButton);
    }));
    QVERIFY(!DiagForm->isVisible());
    QCOMPARE(rig.Shown().size(), 2);
    VerifyDialog(rig.Shown().at(1), MessageId::DiagnosticEnd, mtWarning, {"OK", "Help"}, 1015);

    const int reset = log.IndexOf(Request('X', 0), start);
    QVERIFY(reset > start);
    QTRY_VERIFY(log.Size() > reset + 3);
    const QList<RequestLog::Entry>& entries = log.Entries();
    QCOMPARE(entries[reset + 1].request, Request('d', 0));
    QVERIFY2(entries[reset + 1].ms - entries[reset].ms >= 500,
             qPrintable(QString("%1 ms after the reset").arg(entries[reset + 1].ms - entries[reset].ms)));
    QVERIFY(OnlyStatusRequests(log.From(reset + 1)));
    QCOMPARE(Module->TxModeCur, int(TxMainCycle));
    QCOMPARE(rig.StuckDialogsClosed(), 0);
}

void TestDiagnosticFlow::refreshedForItsChannelOnly()
{
    PeerDevice peer(NvxConfig::ForModel(4));
    ProgramRig rig;
    QVERIFY(StartConnected(rig, peer, 1));
    RequestLog log(peer);
    rig.Script().Answer(mrYes);
    rig.Script().Answer(mrOk);

    // The poll step at each refresh, and whether the gauge then showed the
    // channel's signal.
    QList<int> pollIndices;
    int wrongGauge = 0;
    bool recording = false;
    QObject::connect(DiagForm, &TDiagForm::Painted, DiagForm, [&] {
        if (!recording)
            return;
        pollIndices << Module->PollIndex;
        if (DiagForm->DiagCGauge->Progress() != Module->Signal[DiagForm->ChannelGet()])
            ++wrongGauge;
    });
    QMap<int, QSet<int>> seen;
    QVERIFY(ClickAndRunInside(MainForm->bt_Diagnostic, DiagForm, [&] {
        for (int channel : {0, 2, 3}) {
            while (DiagForm->ChannelGet() < channel)
                StepChannelAndWait(log, btNext);
            recording = true;
            QTest::qWait(600);
            recording = false;
            seen[channel] = QSet<int>(pollIndices.begin(), pollIndices.end());
            pollIndices.clear();
        }
        DiagForm->close();
    }));
    QObject::disconnect(DiagForm, &TDiagForm::Painted, DiagForm, nullptr);
    // Refreshed after the reply before the channel's own request and after
    // the status reply before it, never for other channels.
    QCOMPARE(seen[0], QSet<int>({0, 1}));
    QCOMPARE(seen[2], QSet<int>({4, 5}));
    QCOMPARE(seen[3], QSet<int>({6, 7}));
    QCOMPARE(wrongGauge, 0);
}

void TestDiagnosticFlow::resizeCentresThePanel()
{
    PeerDevice peer(NvxConfig::ForModel(4));
    ProgramRig rig;
    QVERIFY(rig.Start(0, peer.SlavePath()));
    QCOMPARE(DiagForm->size(), QSize(330, 264));
    QCOMPARE(DiagForm->minimumSize(), QSize(330, 260));
    DiagForm->resize(600, 400);
    DiagForm->FormResize();
    QCOMPARE(DiagForm->Panel1->width(), 290);
    QCOMPARE(DiagForm->Panel1->x(), 155);
    QCOMPARE(DiagForm->lb_SigQ->x(), 300 - DiagForm->lb_SigQ->width() / 2);
    DiagForm->DiagCGauge->setFixedHeight(40);
    DiagForm->FormResize();
    QCOMPARE(DiagForm->DiagCGauge->font().pixelSize(), 20);
}

ZAZERA_PROGRAM_TEST_MAIN(TestDiagnosticFlow)
#include "tst_flow.moc"
