// What the device holds after the editor's write. The acknowledgements of
// the writes tell nothing of it, so the area is read back before the reset:
// a byte the device lost or did not take is written once more, and a byte it
// never takes ends the transfer with "no answer" and without the reset. The
// setup state after the reset counts only once the line vouches for it.
#include "faulty_peer_device.h"
#include "program_rig.h"
#include "transfer_requests.h"
#include "transfer_window.h"

#include "app/trq_main.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "editor/trq_editor.h"
#include "platform/widgets/radio_group.h"
#include "sim/sim_process.h"

#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>

namespace {

constexpr int TransferTimeoutMs = 20000;
// Setup 0, channel 0: the gain, the second byte written.
constexpr int EditedAddress = 292;
constexpr int EditedGain = 42;
constexpr int ConfirmHelp = 1009;
constexpr int NoAnswerHelp = 1002;

const QString ReadPhase = "Reading Data. Please wait... 27/27";
const QString WritePhase = "Writing Data. Please wait... 210/210";
const QString RewritePhase = "Writing Data. Please wait... 1/1";
const QString ResetPhase = "Device Reset... 0/27";

// In the editor: channel 0 of setup 0 to manual with gain 4.2, confirmed;
// `messages` further dialogs are answered OK.
void EditTheGainWhenShown(ProgramRig& rig, int messages = 0)
{
    WhenModalDialogRuns([&rig, messages](QWidget* dialog) {
        EditForm->rgKanalAuswahl->SetItemIndex(1);
        EditForm->rg_ChannelMode->Button(1)->click();
        EditForm->GainBar->setValue(EditedGain);
        rig.Script().Answer(mrYes);
        for (int i = 0; i < messages; ++i)
            rig.Script().Answer(mrOk);
        ClickDialogButton(dialog, "bt_OK");
    });
}

QByteArray WrittenAreaOfImage()
{
    return QByteArray(reinterpret_cast<const char*>(Module->Eeprom + EepromLayout::UserSetups), 210);
}

QByteArray WrittenAreaOf(const QByteArray& eeprom)
{
    return eeprom.mid(EepromLayout::UserSetups, 210);
}

QList<int> HelpContextsShown(const ProgramRig& rig)
{
    QList<int> contexts;
    for (const TShownDialog& shown : rig.Shown())
        contexts << shown.helpContext;
    return contexts;
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestTransferVerify : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { ProgramRig::RemoveHelpFile(); }

    void readBackFindsWhatTheDeviceHolds_data();
    void readBackFindsWhatTheDeviceHolds();
    void strayBehindAWriteLosesNothing();
    void stateNeverVouchedForKeepsTheOneBefore();
};

void TestTransferVerify::initTestCase()
{
    QVERIFY(ProgramRig::CreateHelpFile());
    ProgramRig::KeepApplicationAfterLastWindow();
}

void TestTransferVerify::readBackFindsWhatTheDeviceHolds_data()
{
    QTest::addColumn<int>("writesKept");
    QTest::addColumn<bool>("completes");
    QTest::newRow("every byte taken") << 0 << true;
    QTest::newRow("one write not taken") << 1 << true;
    QTest::newRow("a cell that never takes its byte") << int(FaultyPeerDevice::Always) << false;
}

void TestTransferVerify::readBackFindsWhatTheDeviceHolds()
{
    QFETCH(int, writesKept);
    QFETCH(bool, completes);
    FaultyPeerDevice device(NvxConfig::ForModel(4));
    ProgramRig rig;
    QVERIFY2(rig.Start(1, device.SlavePath()), qPrintable(rig.Error()));
    QVERIFY(rig.ConnectAndWaitForRead());
    device.BreakCell(EditedAddress, writesKept);
    device.ClearRequests();
    const QByteArray before = device.Eeprom();
    WaitPanelPhases panel;

    EditTheGainWhenShown(rig, completes ? 0 : 1);
    ClickEditorButton();
    QTRY_VERIFY_WITH_TIMEOUT(TransferEnded() && rig.Shown().size() == (completes ? 1 : 2), TransferTimeoutMs);

    QList<QByteArray> expected = SetupAreaRead() + WrittenAreaWrites() + SetupAreaRead();
    QStringList phases{ReadPhase, WritePhase, ReadPhase};
    QList<int> dialogs{ConfirmHelp};
    if (writesKept != 0) {
        expected += ImageWrites(EditedAddress, 1) + SetupAreaRead();
        phases << RewritePhase << ReadPhase;
    }
    if (completes) {
        expected += ResetAndStateRead();
        phases << ResetPhase;
    } else {
        dialogs << NoAnswerHelp;
    }
    QCOMPARE(RequestMismatches(FromTheTransfer(device.Requests()), expected), QString());
    QCOMPARE(panel.Phases(), phases);
    QCOMPARE(HelpContextsShown(rig), dialogs);
    // The image holds the setup meant for the device whatever the device
    // holds; the device holds it all but the cell that never took its byte.
    QCOMPARE(int(Module->Eeprom[EditedAddress]), EditedGain);
    QByteArray held = WrittenAreaOfImage();
    if (!completes)
        held[EditedAddress - EepromLayout::UserSetups] = before.at(EditedAddress);
    QCOMPARE(WrittenAreaOf(device.Eeprom()), held);
    QCOMPARE(MainForm->focusWidget(), static_cast<QWidget*>(MainForm->bt_Editor));
    QCOMPARE(rig.StuckDialogsClosed(), 0);
}

// A device that answers late and drops what comes while it answers: a stray
// byte just after the first write's request would pass for its
// acknowledgement, and the next write, sent at once, would be lost while the
// device still answers. The stray comes sooner than this device ever
// answered, so the next write waits for a quiet line: the device's own
// acknowledgement then shows, the write is sent again, nothing is lost, and
// the read-back finds the device holding the setup.
void TestTransferVerify::strayBehindAWriteLosesNothing()
{
    QTemporaryDir dir;
    const QString eepromPath = dir.filePath("nvx.eeprom");
    SimProcess sim({"--model", "4", "--eeprom", eepromPath, "--reply-delay-ms", "20", "--ignore-while-answering",
                    "--stray-before", "s35:1", "--stray-gap-ms", "16"});
    QVERIFY2(sim.Started(), qPrintable("the simulator did not start: " + sim.Error()));
    ProgramRig rig;
    QVERIFY2(rig.Start(1, sim.SlavePath()), qPrintable(rig.Error()));
    QVERIFY(rig.ConnectAndWaitForRead());
    WaitPanelPhases panel;

    EditTheGainWhenShown(rig);
    ClickEditorButton();
    QTRY_VERIFY_WITH_TIMEOUT(TransferEnded() && ProgrammInfo.WriteSetupRequest, TransferTimeoutMs);

    const QStringList said = sim.ErrorLines();
    QCOMPARE(said.filter("stray").size(), 1);
    QCOMPARE(said.filter("request ignored while replying").size(), 0);
    QCOMPARE(said.filter("nvx-sim: reset").size(), 1);
    QCOMPARE(panel.Phases(), QStringList({ReadPhase, WritePhase, ReadPhase, ResetPhase}));
    QCOMPARE(WrittenAreaOf(FileBytes(eepromPath)), WrittenAreaOfImage());
    QCOMPARE(int(Module->Eeprom[EditedAddress]), EditedGain);
    QCOMPARE(HelpContextsShown(rig), QList<int>{ConfirmHelp});
}

// After the reset the device answers the setup-state request with "user
// setup invalid", but a stray byte follows each answer inside the quiet gap:
// the line never vouches for the state, and the state read before stands.
void TestTransferVerify::stateNeverVouchedForKeepsTheOneBefore()
{
    FaultyPeerDevice device(NvxConfig::ForModel(4));
    ProgramRig rig;
    QVERIFY2(rig.Start(1, device.SlavePath()), qPrintable(rig.Error()));
    QVERIFY(rig.ConnectAndWaitForRead());
    const int stateBefore = Module->SetupState;
    const QByteArray stateRead = Request('Q', 8);
    device.AnswerWithStrayBehind(stateRead, Bytes({0x08}), 8);
    device.ClearRequests();

    EditTheGainWhenShown(rig);
    ClickEditorButton();
    QTRY_VERIFY_WITH_TIMEOUT(TransferEnded() && ProgrammInfo.WriteSetupRequest, TransferTimeoutMs);

    // Asked once more, never vouched for.
    QCOMPARE(device.Requests().count(stateRead), 2);
    QCOMPARE(HelpContextsShown(rig), QList<int>{ConfirmHelp});
    QCOMPARE(Module->SetupState, stateBefore);
}

ZAZERA_PROGRAM_TEST_MAIN(TestTransferVerify)
#include "tst_transfer_verify.moc"
