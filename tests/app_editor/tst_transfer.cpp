// The editor transfer on the wire: 27 block reads, the editor, 210 byte
// writes ending with the checksum, the 27 block reads back, the reset, the
// pause and the setup-state read; the failures of the device and of the
// connection on the way.
#include "main_window_state.h"
#include "peer_device.h"
#include "program_rig.h"
#include "test_waits.h"
#include "transfer_requests.h"
#include "transfer_window.h"

#include "app/main_texts.h"
#include "app/trq_main.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "editor/editor_state.h"
#include "editor/trq_editor.h"
#include "platform/widgets/app_message_box.h"
#include "platform/widgets/radio_group.h"
#include "sim/eeprom_map.h"
#include "sim/sim_process.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>

namespace {

constexpr int TransferTimeoutMs = 20000;

// Counts how often a window is shown.
class ShowCounter : public QObject {
public:
    explicit ShowCounter(QWidget* window) { window->installEventFilter(this); }
    int shows = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        return false;
    }
};

struct TimedRequest {
    QByteArray bytes;
    qint64 ms;
};

// Every request with the time it came, and what the wait panel said then.
struct WireLog {
    QList<TimedRequest> requests;
    QStringList captionAtFirstWrite;
    int maximumAtFirstWrite = 0;
    QString captionAtReset;
    QElapsedTimer clock;

    void Attach(PeerDevice& peer)
    {
        clock.start();
        peer.onRequest = [this](const QByteArray& request) {
            requests.append({request, clock.elapsed()});
            if (request.at(0) == 's' && captionAtFirstWrite.isEmpty()) {
                captionAtFirstWrite << MainForm->lblWait->text();
                maximumAtFirstWrite = MainForm->pbWait->maximum();
            }
            if (request == Request('X', 0))
                captionAtReset = MainForm->lblWait->text();
        };
    }
    // The requests from the first read of block 36 on, without the status polls
    // that follow once polling runs again.
    QList<TimedRequest> Transfer() const
    {
        QList<TimedRequest> transfer;
        bool started = false;
        for (const TimedRequest& r : requests) {
            started = started || r.bytes == Request('f', 36);
            if (started)
                transfer << r;
        }
        return transfer;
    }
};

// What differs between the expected transfer and the one on the wire: the
// read, `writes` writes from 291 on and, when the write went through, the
// read back and the reset.
QString TransferMismatches(const QList<TimedRequest>& transfer, int writes, bool verifiedAndReset)
{
    QList<QByteArray> expected = SetupAreaRead() + ImageWrites(291, writes);
    if (verifiedAndReset)
        expected += SetupAreaRead() + ResetAndStateRead();
    QList<QByteArray> requests;
    for (const TimedRequest& r : transfer)
        requests << r.bytes;
    return RequestMismatches(requests, expected);
}

// The program connected to an in-process device, every request logged from
// the end of the first read on.
struct ConnectedProgram {
    explicit ConnectedProgram(int model) : peer(NvxConfig::ForModel(model)) {}
    bool Start(int language)
    {
        if (!rig.Start(language, peer.SlavePath()) || !rig.ConnectAndWaitForRead())
            return false;
        wire.Attach(peer);
        return true;
    }
    WireLog wire; // outlives the device that reports to it
    PeerDevice peer;
    ProgramRig rig;
};

// How the main window stands when polling is to resume after the transfer,
// seen at the first sequence tick of that wait, before the tick's step takes
// the main cycle over.
class ResumeWatch : public QObject {
public:
    ResumeWatch() { MainForm->Timer1->installEventFilter(this); }
    // Also raise the module's time-out flag at that tick, as a reply that
    // never came would: the tick then asks the time-out question instead.
    // In the stopped mode of the transfer nothing on the wire can raise it.
    bool flagTimeOut = false;

    // What differs from a window ready for the user: panel enabled, the
    // editor button focused, the wait panel hidden.
    QString Mismatches() const
    {
        if (!seen_)
            return "no tick waited for the main cycle";
        QStringList found;
        if (!panelEnabled_)
            found << "Panel2 disabled";
        if (focus_ != QStringLiteral("bt_Editor"))
            found << "focus on '" + focus_ + "'";
        if (!waitPanelHidden_)
            found << "wait panel shown";
        return found.join("; ");
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const bool resuming = Module->TxModeChange == 1 && Module->TxModeReq == TxMainCycle;
        if (event->type() != QEvent::Timer || seen_ || !resuming)
            return false;
        seen_ = true;
        panelEnabled_ = MainForm->Panel2->isEnabled();
        focus_ = MainForm->focusWidget() ? MainForm->focusWidget()->objectName() : QString();
        waitPanelHidden_ = MainForm->waitPanel->isHidden();
        if (flagTimeOut)
            Module->RxTimedOut = 1;
        return false;
    }

private:
    bool seen_ = false;
    bool panelEnabled_ = false;
    QString focus_;
    bool waitPanelHidden_ = false;
};

// Closes the editor once it runs: with a confirmed OK, or with Cancel.
void CloseEditorWhenShown(ProgramRig& rig, bool confirmed)
{
    WhenModalDialogRuns([&rig, confirmed](QWidget* dialog) {
        if (confirmed)
            rig.Script().Answer(mrYes);
        ClickDialogButton(dialog, confirmed ? "bt_OK" : "bt_Cancel");
    });
}

} // namespace

class TestTransfer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { ProgramRig::RemoveHelpFile(); }

    void confirmedOkReadsWritesAndResets();
    void cancelWritesNothing();
    void deviceSilentAtBlock50();
    void deviceSilentAtAddress400();
    void connectionEndsBeforeTheRead();
    void windowReadyBeforePollingResumes_data();
    void windowReadyBeforePollingResumes();
    void timeOutGivenUpAsPollingResumes();
    void nothingBeforeTheFirstReadIsComplete();
    void deviceEepromHoldsTheEditedSetups();
};

void TestTransfer::initTestCase()
{
    QVERIFY(ProgramRig::CreateHelpFile());
    ProgramRig::KeepApplicationAfterLastWindow();
}

void TestTransfer::confirmedOkReadsWritesAndResets()
{
    ConnectedProgram program(4);
    QVERIFY(program.Start(1));
    WaitPanelPhases panel;

    bool panelDisabledInEditor = false;
    int readProgress = 0;
    int readMaximum = 0;
    WhenModalDialogRuns([&](QWidget* dialog) {
        QCOMPARE(dialog, static_cast<QWidget*>(EditForm));
        panelDisabledInEditor = !MainForm->Panel2->isEnabled() && MainForm->waitPanel->isHidden()
                                && Module->GetTxMode() == TxStop;
        readProgress = MainForm->pbWait->value();
        readMaximum = MainForm->pbWait->maximum();
        // Channel 2 of setup 0 to manual with gain 4.2.
        EditForm->rgKanalAuswahl->SetItemIndex(2);
        EditForm->rg_ChannelMode->Button(1)->click();
        EditForm->GainBar->setValue(42);
        program.rig.Script().Answer(mrYes);
        ClickDialogButton(dialog, "bt_OK");
    });
    ClickEditorButton();
    QTRY_VERIFY_WITH_TIMEOUT(TransferEnded(), TransferTimeoutMs);

    QVERIFY(panelDisabledInEditor);
    QCOMPARE(readMaximum, 27);
    QCOMPARE(readProgress, 27);
    QCOMPARE(program.wire.captionAtFirstWrite, QStringList{"Writing Data. Please wait..."});
    QCOMPARE(program.wire.maximumAtFirstWrite, 210);
    QCOMPARE(program.wire.captionAtReset, QString("Device Reset..."));
    // The area is read back before the reset.
    const QStringList phases{"Reading Data. Please wait... 27/27", "Writing Data. Please wait... 210/210",
                             "Reading Data. Please wait... 27/27", "Device Reset... 0/27"};
    QCOMPARE(panel.Phases(), phases);
    QCOMPARE(MainForm->pbWait->value(), 0);
    QCOMPARE(int(Module->Eeprom[291 + 3]) & 0x28, 0x08);
    QCOMPARE(int(Module->Eeprom[291 + 4]), 42);

    const QList<TimedRequest> transfer = program.wire.Transfer();
    QCOMPARE(TransferMismatches(transfer, 210, true), QString());
    // The last two bytes written are the checksum of 291..498, high byte first.
    EepromImage image{};
    std::copy(Module->Eeprom, Module->Eeprom + 512, image.begin());
    const unsigned crc = ComputeSetupCrc(image);
    QCOMPARE(int(transfer.at(27 + 208).bytes.at(2) & 0xFF), int(crc >> 8));
    QCOMPARE(int(transfer.at(27 + 209).bytes.at(2) & 0xFF), int(crc & 0xFF));
    // The pause between the reset and the setup-state read.
    const int reset = 27 + 210 + 27;
    QVERIFY(transfer.at(reset + 1).ms - transfer.at(reset).ms >= 500);
    QCOMPARE(MainForm->focusWidget(), static_cast<QWidget*>(MainForm->bt_Editor));
    // Only the confirmation was asked.
    QCOMPARE(program.rig.Shown().size(), 1);
    QCOMPARE(program.rig.Shown().first().helpContext, 1009);
    QCOMPARE(program.rig.StuckDialogsClosed(), 0);
}

void TestTransfer::cancelWritesNothing()
{
    ConnectedProgram program(2);
    QVERIFY(program.Start(0));
    WhenModalDialogRuns([&](QWidget* dialog) {
        EditForm->GainBar->setValue(3);
        ClickDialogButton(dialog, "bt_Cancel");
    });
    ClickEditorButton();
    QTRY_VERIFY_WITH_TIMEOUT(TransferEnded(), TransferTimeoutMs);
    // Polling runs again.
    const int before = static_cast<int>(program.wire.requests.size());
    QTRY_VERIFY(program.wire.requests.size() > before + 3);
    QCOMPARE(TransferMismatches(program.wire.Transfer(), 0, false), QString());
    QVERIFY(!ProgrammInfo.WriteSetupRequest);
    QCOMPARE(program.rig.Shown().size(), 0);
}

void TestTransfer::deviceSilentAtBlock50()
{
    ConnectedProgram program(4);
    QVERIFY(program.Start(1));
    ShowCounter editorShows(EditForm);
    program.peer.unanswered = [](const QByteArray& request) { return request == Request('f', 50); };
    program.rig.Script().Answer(mrOk);
    ClickEditorButton();
    QTRY_VERIFY_WITH_TIMEOUT(TransferEnded(), TransferTimeoutMs);

    QCOMPARE(program.rig.Shown().size(), 1);
    const TShownDialog& shown = program.rig.Shown().first();
    QVERIFY(shown.text.startsWith("No answer from device."));
    QCOMPARE(shown.type, mtError);
    QCOMPARE(shown.buttonNames, QStringList({"OK", "Help"}));
    QCOMPARE(shown.helpContext, 1002);
    QCOMPARE(editorShows.shows, 0);
    QList<TimedRequest> transfer = program.wire.Transfer();
    QCOMPARE(transfer.size() >= 15, true);
    QCOMPARE(transfer.at(14).bytes, Request('f', 50));
    for (int i = 15; i < transfer.size(); ++i)
        QCOMPARE(transfer.at(i).bytes.at(0), 'd');
}

void TestTransfer::deviceSilentAtAddress400()
{
    ConnectedProgram program(4);
    QVERIFY(program.Start(1));
    program.peer.unanswered = [](const QByteArray& request) { return request.at(0) == 's' && request.at(1) == char(400 - 256); };
    WhenModalDialogRuns([&](QWidget* dialog) {
        program.rig.Script().Answer(mrYes);
        program.rig.Script().Answer(mrOk);
        ClickDialogButton(dialog, "bt_OK");
    });
    ClickEditorButton();
    QTRY_VERIFY_WITH_TIMEOUT(TransferEnded() && program.rig.Shown().size() == 2, TransferTimeoutMs);

    QCOMPARE(program.rig.Shown().last().helpContext, 1002);
    // 291 to 399 answered, 400 sent and left unanswered, nothing after it.
    QCOMPARE(TransferMismatches(program.wire.Transfer(), 400 - 291 + 1, false), QString());
    QCOMPARE(program.peer.Count(Request('X', 0)), 0);
    QCOMPARE(MainForm->focusWidget(), static_cast<QWidget*>(MainForm->bt_Editor));
}

void TestTransfer::connectionEndsBeforeTheRead()
{
    ConnectedProgram program(4);
    QVERIFY(program.Start(1));
    ShowCounter editorShows(EditForm);
    // The poll request outstanding when polling is to stop is never
    // answered; the user gives the device up.
    program.peer.silent = true;
    program.rig.Script().Answer(IDCANCEL);
    // A request goes out unanswered (the cycle may be holding one back for
    // a quiet gap just now).
    QTRY_COMPARE(Module->AwaitReply, 1);
    ClickEditorButton();
    QTRY_VERIFY_WITH_TIMEOUT(ProgrammInfo.Connected == 0 && MainForm->Panel2->isEnabled(), TransferTimeoutMs);
    QTest::qWait(TestWaits::NothingMoreSentMs);

    QCOMPARE(program.rig.Shown().size(), 1);
    QCOMPARE(program.rig.Shown().first().text, QString("RX-TimeOut! Retry?"));
    QCOMPARE(editorShows.shows, 0);
    QVERIFY(MainForm->waitPanel->isHidden());
    QCOMPARE(IdleMismatches(), QString());
    for (const TimedRequest& r : program.wire.requests)
        QCOMPARE(r.bytes.at(0), 'd');
}

void TestTransfer::windowReadyBeforePollingResumes_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("editor cancelled") << false;
    QTest::newRow("setup written") << true;
}

void TestTransfer::windowReadyBeforePollingResumes()
{
    QFETCH(bool, confirmed);
    ConnectedProgram program(4);
    QVERIFY(program.Start(1));
    ResumeWatch resume;
    CloseEditorWhenShown(program.rig, confirmed);
    ClickEditorButton();
    QTRY_VERIFY_WITH_TIMEOUT(TransferEnded(), TransferTimeoutMs);
    QCOMPARE(resume.Mismatches(), QString());
    QCOMPARE(TransferMismatches(program.wire.Transfer(), confirmed ? 210 : 0, confirmed), QString());
}

void TestTransfer::timeOutGivenUpAsPollingResumes()
{
    ConnectedProgram program(4);
    QVERIFY(program.Start(1));
    ResumeWatch resume;
    resume.flagTimeOut = true;
    program.rig.Script().Answer(IDCANCEL);
    CloseEditorWhenShown(program.rig, false);
    ClickEditorButton();
    QTRY_VERIFY_WITH_TIMEOUT(ProgrammInfo.Connected == 0, TransferTimeoutMs);
    QTest::qWait(TestWaits::NothingMoreSentMs);

    // The window was ready before the question came; Cancel then ended the
    // connection without a word more to the device.
    QCOMPARE(resume.Mismatches(), QString());
    QCOMPARE(program.rig.Shown().size(), 1);
    QCOMPARE(program.rig.Shown().first().text, QString("RX-TimeOut! Retry?"));
    QCOMPARE(IdleMismatches(), QString());
    QVERIFY(MainForm->Panel2->isEnabled());
    QCOMPARE(TransferMismatches(program.wire.Transfer(), 0, false), QString());
    QCOMPARE(program.wire.Transfer().size(), 27);
}

void TestTransfer::nothingBeforeTheFirstReadIsComplete()
{
    ConnectedProgram program(4);
    QVERIFY(program.Start(1));
    ShowCounter editorShows(EditForm);
    ShowCounter panelShows(MainForm->waitPanel);
    ProgrammInfo.DataComplete = false;
    MainForm->bt_EditorClick();
    QTest::qWait(TestWaits::NothingMoreSentMs);
    QCOMPARE(panelShows.shows, 0);
    QCOMPARE(editorShows.shows, 0);
    QCOMPARE(Module->GetTxMode(), int(TxMainCycle));
    QVERIFY(MainForm->Panel2->isEnabled());
    // Only what the main cycle asks for: the status, and the first read
    // (blocks 0 to 36) that it makes again now that it is incomplete.
    for (const TimedRequest& r : program.wire.requests) {
        const bool status = r.bytes.at(0) == 'd';
        const bool firstRead = r.bytes.at(0) == 'f' && quint8(r.bytes.at(1)) <= 36;
        QVERIFY2(status || firstRead, r.bytes.toHex(' ').constData());
    }
    QVERIFY(program.wire.requests.size() > 2);
}

void TestTransfer::deviceEepromHoldsTheEditedSetups()
{
    QTemporaryDir dir;
    const QString eepromPath = dir.filePath("nvx.eeprom");
    SimProcess sim({"--model", "4", "--no-pacing", "--eeprom", eepromPath});
    QVERIFY2(sim.Started(), qPrintable("the simulator did not start: " + sim.Error()));
    ProgramRig rig;
    QVERIFY2(rig.Start(0, sim.SlavePath()), qPrintable(rig.Error()));
    QVERIFY(rig.ConnectAndWaitForRead());

    QByteArray readImage;
    WhenModalDialogRuns([&](QWidget* dialog) {
        readImage = QByteArray(reinterpret_cast<const char*>(Module->Eeprom), 512);
        // Setup 3: factory values; setup 0 channel 1 off; the pulse stretching.
        EditForm->rgKanalAuswahl->SetItemIndex(0);
        EditForm->cb_Setup->setCurrentIndex(3);
        emit EditForm->cb_Setup->activated(3);
        EditForm->bt_Reset->click();
        EditForm->cb_Setup->setCurrentIndex(0);
        emit EditForm->cb_Setup->activated(0);
        EditForm->cb_Delay->setCurrentIndex(6);
        emit EditForm->cb_Delay->activated(6);
        EditForm->rgKanalAuswahl->SetItemIndex(1);
        EditForm->rg_ChannelMode->Button(0)->click();
        rig.Script().Answer(mrYes);
        ClickDialogButton(dialog, "bt_OK");
    });
    ClickEditorButton();
    QTRY_VERIFY_WITH_TIMEOUT(TransferEnded() && ProgrammInfo.WriteSetupRequest, TransferTimeoutMs);

    QFile file(eepromPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray device = file.readAll();
    QCOMPARE(device.size(), 512);

    QByteArray expected = readImage;
    for (int c = 0; c < 8; ++c) {
        expected[366 + 3 * c] = 0;
        expected[366 + 3 * c + 1] = 50;
    }
    expected[366 + 24] = static_cast<char>((expected[366 + 24] & 0xF1) + 2);
    expected[291] = static_cast<char>((expected[291] | 0x20) & ~0x07);
    expected[492] = 6;
    QStringList differences;
    // Everything the program read (block 63 never) except the checksum.
    for (int a = 0; a < 504; ++a)
        if (a != 499 && a != 500 && device[a] != expected[a])
            differences << QString("%1: %2 instead of %3").arg(a).arg(quint8(device[a])).arg(quint8(expected[a]));
    QCOMPARE(differences.join("; "), QString());
    EepromImage image{};
    std::copy(device.begin(), device.end(), image.begin());
    QVERIFY(SetupCrcMatches(image));
    // The device holds the written area exactly as the program meant it.
    QCOMPARE(device.mid(291, 210), QByteArray(reinterpret_cast<const char*>(Module->Eeprom + 291), 210));
}

ZAZERA_PROGRAM_TEST_MAIN(TestTransfer)
#include "tst_transfer.moc"
