// A channel change in the open diagnostic window on the wire: polling stops,
// the selection 'T' 0x0E c goes out, the channel cycle starts again; one
// step sends one selection. A second change made while the first one is
// still being sent ends with the device diagnosing the channel the window
// shows.
#include "peer_device.h"
#include "program_rig.h"
#include "test_waits.h"
#include "view_rig.h"

#include "app/trq_main.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "platform/widgets/up_down.h"
#include "views/trq_diagnostic.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

namespace {

QList<QByteArray> Selections(const QList<QByteArray>& requests)
{
    QList<QByteArray> selections;
    for (const QByteArray& r : requests)
        if (r.at(0) == 'T')
            selections << r;
    return selections;
}

void ClickNext()
{
    QTest::mouseClick(DiagForm->UpDown1->NextButton(), Qt::LeftButton);
}

// Connects to an NVX-4000, enters the diagnostic mode and runs `inside` in
// the open window once the channel cycle runs; leaves it again.
void RunInDiagnosticWindow(const std::function<void(RequestLog& log)>& inside,
                           const NvxConfig& config = NvxConfig::ForModel(4))
{
    PeerDevice peer(config);
    ProgramRig rig;
    QVERIFY(StartConnected(rig, peer, 0));
    RequestLog log(peer);
    rig.Script().Answer(mrYes);
    // The end-of-diagnostic warning, queued now so that a failing check
    // cannot leave it waiting for an answer.
    rig.Script().Answer(mrOk);
    QVERIFY(ClickAndRunInside(MainForm->bt_Diagnostic, DiagForm, [&] {
        QTRY_VERIFY(ChannelCycleSeen(log.From(0)));
        inside(log);
        DiagForm->close();
    }));
    QVERIFY(!DiagForm->isVisible());
    QCOMPARE(rig.StuckDialogsClosed(), 0);
}

} // namespace

class TestDiagnosticChannelChange : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { ProgramRig::RemoveHelpFile(); }

    void eachStepSendsItsSelection();
    void secondChangeDuringTheFirst_data();
    void secondChangeDuringTheFirst();
    void channelsAndSoftware_data();
    void channelsAndSoftware();
};

void TestDiagnosticChannelChange::initTestCase()
{
    QVERIFY(ProgramRig::CreateHelpFile());
    ProgramRig::KeepApplicationAfterLastWindow();
}

void TestDiagnosticChannelChange::eachStepSendsItsSelection()
{
    RunInDiagnosticWindow([](RequestLog& log) {
        for (int channel : {1, 2, 3}) {
            const int before = log.Size();
            ClickNext();
            QCOMPARE(DiagForm->ChannelGet(), channel);
            // The request outstanding at the click (it may still be on its
            // way to the device) is answered, then nothing goes out before
            // the selection, and the cycle starts over.
            const int selection = log.IndexOf(DiagChannelRequest(channel), before);
            QVERIFY(selection == before || selection == before + 1);
            QTRY_VERIFY(log.Size() >= selection + 3);
            const QList<QByteArray> after = log.From(selection);
            QCOMPARE(after.at(1), Request('d', 0));
            QCOMPARE(after.at(2), Request('G', 0));
            QCOMPARE(Module->TxModeCur, int(TxChannelCycle));
        }
        // At the last channel a further step changes nothing and sends nothing.
        const int before = log.Size();
        ClickNext();
        QCOMPARE(DiagForm->ed_ChnNrD->text(), QString("4"));
        QTest::qWait(TestWaits::NothingMoreSentMs);
        QCOMPARE(Selections(log.From(before)), QList<QByteArray>());
        QCOMPARE(Selections(log.From(0)),
                 QList<QByteArray>({DiagChannelRequest(1), DiagChannelRequest(2), DiagChannelRequest(3)}));
    });
}

void TestDiagnosticChannelChange::secondChangeDuringTheFirst_data()
{
    QTest::addColumn<bool>("duringSelection");
    QTest::addColumn<QList<QByteArray>>("selections");
    // While polling stops, the channel is not yet read: one selection, of
    // the channel shown at the end.
    QTest::newRow("while polling stops") << false << QList<QByteArray>({DiagChannelRequest(2)});
    // While the first selection waits for its reply: it is sent again for
    // the channel now shown.
    QTest::newRow("while the selection is sent") << true
                                                 << QList<QByteArray>({DiagChannelRequest(1), DiagChannelRequest(2)});
}

void TestDiagnosticChannelChange::secondChangeDuringTheFirst()
{
    QFETCH(bool, duringSelection);
    QFETCH(QList<QByteArray>, selections);
    RunInDiagnosticWindow([&](RequestLog& log) {
        const int before = log.Size();
        if (duringSelection) {
            log.then = [&log](const QByteArray& request) {
                if (request.at(0) == 'T' && Selections(log.From(0)).size() == 1)
                    ClickNext();
            };
        } else {
            QTimer::singleShot(0, DiagForm, &ClickNext);
        }
        ClickNext();
        log.then = nullptr;
        QCOMPARE(DiagForm->ChannelGet(), 2);
        QTRY_VERIFY(ChannelCycleSeen(log.From(before)));
        QCOMPARE(Selections(log.From(before)), selections);
        const int lastSelection = log.IndexOf(selections.last(), before);
        QVERIFY(ChannelCycleSeen(log.From(lastSelection)));
        QCOMPARE(Module->TxModeCur, int(TxChannelCycle));
    });
}

void TestDiagnosticChannelChange::channelsAndSoftware_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("swMinor");
    QTest::addColumn<QString>("lastShown");
    QTest::addColumn<int>("selections");
    QTest::addColumn<bool>("analogRow");
    // The spinner offers channels 1 to 8 whatever count the device reports.
    QTest::newRow("NVX-8000 reporting 12 channels") << 2 << 12 << 11 << "8" << 7 << true;
    QTest::newRow("NVX-4000 reporting 0 channels") << 4 << 0 << 14 << "1" << 0 << true;
    // Software 3.2 is never told the channel and has no analog output.
    QTest::newRow("NVX-6000 with software 3.2") << 1 << 6 << 2 << "6" << 0 << false;
}

void TestDiagnosticChannelChange::channelsAndSoftware()
{
    QFETCH(int, model);
    QFETCH(int, channels);
    QFETCH(int, swMinor);
    QFETCH(QString, lastShown);
    QFETCH(int, selections);
    QFETCH(bool, analogRow);
    NvxConfig config = NvxConfig::ForModel(model);
    config.channelCount = static_cast<uint8_t>(channels);
    config.swMinor = static_cast<uint8_t>(swMinor);
    RunInDiagnosticWindow(
        [&](RequestLog& log) {
            QCOMPARE(DiagForm->ed_Analog->isVisible(), analogRow);
            QCOMPARE(DiagForm->lb_Analog->isVisible(), analogRow);
            for (int step = 0; step < 10; ++step)
                ClickNext();
            QCOMPARE(DiagForm->ed_ChnNrD->text(), lastShown);
            QCOMPARE(DiagForm->ChannelGet(), lastShown.toInt() - 1);
            const int before = log.Size();
            QTRY_VERIFY(ChannelCycleSeen(log.From(before)));
            const QList<QByteArray> sent = Selections(log.From(0));
            QCOMPARE(sent.size(), selections);
            if (selections > 0)
                QCOMPARE(sent.last(), DiagChannelRequest(lastShown.toInt() - 1));
        },
        config);
}

ZAZERA_PROGRAM_TEST_MAIN(TestDiagnosticChannelChange)
#include "tst_channel_change.moc"
