#include "fault_soak.h"

#include "heartbeat.h"
#include "main_window_state.h"
#include "program_rig.h"
#include "test_waits.h"
#include "view_rig.h"

#include "app/trq_main.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "editor/trq_editor.h"
#include "platform/comm_port.h"
#include "platform/widgets/app_message_box.h"
#include "platform/widgets/radio_group.h"
#include "sim/eeprom_map.h"
#include "sim/factory_image.h"
#include "sim/nvx_config.h"
#include "sim/sim_process.h"
#include "views/trq_dataview.h"
#include "views/trq_diagnostic.h"
#include "views/trq_overview.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <csignal>

namespace {

// NVX-4000: four channels, and the pulse-control request in its channel cycle.
constexpr int Model = 4;
constexpr int FaultAtBlock = 10;
constexpr int FaultAtByte = 100;
constexpr int FirstWritten = 291;
constexpr int LastWritten = 500;
// The connect read of 37 blocks, a transfer of 237 requests, a handful of
// reply time-outs: all well inside this.
constexpr int PhaseTimeoutMs = 15000;
// Requests that show a poll cycle going on: many more than the few that a
// cycle stuck at a time-out would send.
constexpr int PollsThatShowProgress = 10;
// Stray bytes for this long; the program must be in step again a second
// after they end, and stay so.
constexpr int NoiseMs = 1500;
constexpr int BackInStepMs = 1000;
// Blocks 0 to 35 of the first read; block 36 the editor reads again.
constexpr int FirstReadBytes = 36 * EepromLayout::BlockSize;
const QString TimeoutQuestion = QStringLiteral("RX-TimeOut! Retry?");

// The key of a dialog as the rows name it; a question or a message 100 that
// does not look as the user must see it gets a key of its own that says how.
QString DialogKey(const TShownDialog& shown)
{
    const QString looks = QString("(%1 | %2 | %3)").arg(shown.title, shown.text, shown.buttonNames.join(" "));
    if (shown.text == TimeoutQuestion)
        return shown.title == "Communication Error" && shown.buttonNames == QStringList({"Retry", "Cancel"})
                   ? SoakDialog::Question
                   : SoakDialog::Question + looks;
    const QString key = QString::number(shown.helpContext);
    if (key == SoakDialog::NoAnswer
        && (shown.type != mtError || !shown.text.startsWith("No answer from device.")
            || shown.buttonNames != QStringList({"OK", "Help"})))
        return key + looks;
    return key;
}

EepromImage ImageOf(const QByteArray& bytes)
{
    EepromImage image{};
    std::copy(bytes.begin(), bytes.begin() + std::min<qsizetype>(bytes.size(), image.size()), image.begin());
    return image;
}

// The first few addresses where the device differs from what it should hold.
QString MemoryDifferences(const EepromImage& device, const EepromImage& expected, int from, int to)
{
    QStringList differences;
    for (int a = from; a < to && differences.size() < 5; ++a)
        if (device[a] != expected[a])
            differences << QString("%1: %2 instead of %3").arg(a).arg(device[a]).arg(expected[a]);
    return differences.join(", ");
}

class FaultSoak {
public:
    explicit FaultSoak(const SoakRow& row)
        : row_(row), eepromPath_(dir_.filePath("nvx.eeprom")), portPath_(dir_.filePath("port"))
    {
    }
    QString Run();

private:
    QStringList SimArguments() const;
    void Trigger();
    bool Expects(const QString& dialog) const { return row_.dialogs.contains(dialog); }
    bool ExpectsQuestion() const { return Expects(SoakDialog::Question); }
    void QueueAnswers();
    void Problem(const QString& what) { problems_ << what; }
    bool WaitFor(const std::function<bool()>& condition, const QString& what, int timeoutMs = PhaseTimeoutMs);
    void PollingGoesOn(const QString& where);
    void TakeSimOutput() { simSaid_ += sim_.Process().readAllStandardError(); }

    void RunPhase();
    void RunConnect();
    void RunMainCycle();
    void RunView(QPushButton* button, QDialog* view);
    void RunTransfer(bool withFault);
    void WaitForTheQuestionsEnd();

    void CheckWindows();
    void CheckMemory();
    void CheckBackInStep();
    int TalksOverTheDevice();

    SoakRow row_;
    QTemporaryDir dir_;
    QString eepromPath_;
    // The program opens the port through a link that goes with the
    // simulator: once it has ended, the number of its pseudo-terminal soon
    // serves another one, which the program must not reach when it opens its
    // port again.
    QString portPath_;
    SimProcess sim_;
    QByteArray simSaid_;
    ProgramRig rig_;
    Heartbeat heartbeat_;
    QByteArray sentSetups_;
    QStringList problems_;
};

QStringList FaultSoak::SimArguments() const
{
    QStringList arguments{"--model", QString::number(Model), "--no-pacing", "--eeprom", eepromPath_,
                          "--link", portPath_};
    switch (row_.fault) {
    case SimFault::BadSum:
        // In the connect read, or the first read of a block the editor reads.
        arguments << "--bad-sum" << (row_.phase == SoakPhase::Connect ? "5" : "50");
        break;
    case SimFault::Split: arguments << "--split"; break;
    case SimFault::StrayBytes: arguments << "--extra-byte"; break;
    case SimFault::Noise: arguments << "--noise-ms" << QString::number(NoiseMs); break;
    default: break;
    }
    return arguments;
}

void FaultSoak::Trigger()
{
    switch (row_.fault) {
    case SimFault::Silence: sim_.Signal(SIGUSR1); break;
    case SimFault::Flood: sim_.Signal(SIGUSR2); break;
    case SimFault::Noise: sim_.Signal(SIGRTMIN); break;
    case SimFault::Exit: sim_.Signal(SIGTERM); break;
    default: break;
    }
}

void FaultSoak::QueueAnswers()
{
    for (const QString& dialog : row_.dialogs) {
        if (dialog == SoakDialog::Retry)
            break; // answered by hand once the device answers again
        if (dialog == SoakDialog::Question)
            rig_.Script().Answer(IDCANCEL);
        else if (dialog == SoakDialog::DiagnosticStart || dialog == SoakDialog::Transmit)
            rig_.Script().Answer(mrYes);
        else
            rig_.Script().Answer(mrOk);
    }
    if (!Expects(SoakDialog::Retry))
        return;
    WhenModalDialogRuns([this](QWidget* box) {
        sim_.Signal(SIGUSR1);
        WaitFor(
            [this] {
                TakeSimOutput();
                return simSaid_.contains("answering again");
            },
            "the simulator never answered again");
        ClickDialogButton(box, "Retry");
    });
}

bool FaultSoak::WaitFor(const std::function<bool()>& condition, const QString& what, int timeoutMs)
{
    if (QTest::qWaitFor(condition, timeoutMs))
        return true;
    Problem(what);
    return false;
}

// The cycle runs as fast as the device answers; a cycle waiting for a reply
// that will never come sends one request per time-out.
void FaultSoak::PollingGoesOn(const QString& where)
{
    const qint64 before = MainForm->CommPort1->WriteAttempts();
    WaitFor([before] { return MainForm->CommPort1->WriteAttempts() > before + PollsThatShowProgress; },
            "polling stood still " + where, 3000);
}

void FaultSoak::WaitForTheQuestionsEnd()
{
    WaitFor([this] { return rig_.Shown().size() >= row_.dialogs.size() && !QApplication::activeModalWidget(); },
            "not every dialog came");
    if (row_.connectedAfter)
        PollingGoesOn("after the question");
    else
        WaitFor([] { return ProgrammInfo.Connected == 0; }, "the device was not given up");
}

QString FaultSoak::Run()
{
    if (!sim_.Start(SimArguments()))
        return "the simulator did not start: " + sim_.Error();
    if (!rig_.Start(1, portPath_))
        return rig_.Error();
    QObject::connect(&sim_.Process(), &QProcess::readyReadStandardError, [this] { TakeSimOutput(); });
    QueueAnswers();
    heartbeat_.Start();
    RunPhase();
    heartbeat_.Stop();

    if (heartbeat_.LongestGapMs() >= Heartbeat::FreezeLimitMs)
        Problem(QString("the event loop stood still for %1 ms").arg(heartbeat_.LongestGapMs()));
    QStringList shown;
    for (const TShownDialog& dialog : rig_.Shown())
        shown << DialogKey(dialog);
    QStringList expected = row_.dialogs;
    expected.replaceInStrings(SoakDialog::Retry, SoakDialog::Question);
    if (shown != expected)
        Problem("shown: [" + shown.join(", ") + "], expected: [" + expected.join(", ") + "]");
    if (rig_.StuckDialogsClosed() != 0)
        Problem(QString("%1 dialogs left open").arg(rig_.StuckDialogsClosed()));
    CheckWindows();
    CheckMemory();
    if ((row_.fault == SimFault::Flood || row_.fault == SimFault::Noise) && row_.connectedAfter)
        CheckBackInStep();
    return problems_.join("; ");
}

void FaultSoak::RunPhase()
{
    if (row_.phase == SoakPhase::Connect) {
        RunConnect();
        return;
    }
    if (!rig_.ConnectAndWaitForRead(PhaseTimeoutMs)) {
        Problem("the first read did not complete");
        return;
    }
    switch (row_.phase) {
    case SoakPhase::MainCycle: RunMainCycle(); break;
    case SoakPhase::Overview: RunView(MainForm->bt_Overview, ViewForm); break;
    case SoakPhase::Diagnostic: RunView(MainForm->bt_Diagnostic, DiagForm); break;
    case SoakPhase::EditorRead:
    case SoakPhase::EditorWrite:
        RunTransfer(true);
        // A sum spoilt once spoils one read only: the next transfer goes through.
        if (row_.fault == SimFault::BadSum)
            RunTransfer(false);
        break;
    case SoakPhase::EveryPhase:
        PollingGoesOn("in the main cycle");
        RunView(MainForm->bt_Overview, ViewForm);
        RunView(MainForm->bt_Diagnostic, DiagForm);
        RunTransfer(false);
        break;
    case SoakPhase::Connect: break;
    }
}

void FaultSoak::RunConnect()
{
    if (row_.fault == SimFault::Silence) {
        Trigger();
        WaitFor(
            [this] {
                TakeSimOutput();
                return simSaid_.contains("silent");
            },
            "the simulator did not fall silent");
    }
    // Other faults strike once the device check has had its first answer.
    bool triggered = row_.fault == SimFault::Silence;
    QMetaObject::Connection hook = QObject::connect(MainForm->pbWait, &QProgressBar::valueChanged, [&](int value) {
        if (!triggered && value >= 1) {
            triggered = true;
            Trigger();
        }
    });
    if (!rig_.ClickConnect())
        Problem("the connect button could not be clicked");
    QObject::disconnect(hook);
    if (row_.connectedAfter && WaitFor([] { return ProgrammInfo.DataComplete; }, "the first read did not complete"))
        PollingGoesOn("after the first read");
}

void FaultSoak::RunMainCycle()
{
    PollingGoesOn("before the fault");
    Trigger();
    if (ExpectsQuestion() || Expects(SoakDialog::Retry)) {
        WaitForTheQuestionsEnd();
        return;
    }
    QTest::qWait(TestWaits::NothingMoreSentMs);
    PollingGoesOn("after the fault");
}

void FaultSoak::RunView(QPushButton* button, QDialog* view)
{
    const bool faultHere = row_.phase != SoakPhase::EveryPhase;
    const bool opened = ClickAndRunInside(button, view, [&] {
        PollingGoesOn("before the fault");
        if (faultHere)
            Trigger();
        if (ExpectsQuestion())
            return; // the user's Cancel closes the window
        QTest::qWait(TestWaits::NothingMoreSentMs);
        PollingGoesOn("in the open window");
        view->close();
    });
    if (!opened)
        Problem(QString("the window %1 did not open").arg(view->objectName()));
    if (ExpectsQuestion())
        WaitForTheQuestionsEnd();
    else
        PollingGoesOn("after the window closed");
}

void FaultSoak::RunTransfer(bool withFault)
{
    const bool faultInRead = withFault && row_.phase == SoakPhase::EditorRead;
    const bool faultInWrite = withFault && row_.phase == SoakPhase::EditorWrite;
    // The fault strikes once; a read asked again after it goes through.
    bool triggered = false;
    QMetaObject::Connection hook = QObject::connect(MainForm->pbWait, &QProgressBar::valueChanged, [&](int value) {
        const QString caption = MainForm->lblWait->text();
        const bool reading = caption.startsWith("Reading Data");
        const bool writing = caption.startsWith("Writing Data");
        if (writing && value == 1)
            sentSetups_ = QByteArray(reinterpret_cast<const char*>(Module->Eeprom), EepromLayout::Size);
        if (triggered)
            return;
        triggered = (reading && faultInRead && value == FaultAtBlock) || (writing && faultInWrite && value == FaultAtByte);
        if (triggered)
            Trigger();
    });
    const bool opened = ClickAndRunInside(MainForm->bt_Editor, EditForm, [] {
        // Setup 0, channel 3: manual with gain 4.2, so that the new setups
        // differ from the old ones.
        EditForm->rgKanalAuswahl->SetItemIndex(2);
        EditForm->rg_ChannelMode->Button(1)->click();
        EditForm->GainBar->setValue(42);
        QTest::mouseClick(EditForm->bt_OK, Qt::LeftButton);
    });
    QObject::disconnect(hook);
    // The read fails when the row has the user told so before anything else.
    const bool readFails = faultInRead && row_.dialogs.value(0) == SoakDialog::NoAnswer;
    if (opened == readFails)
        Problem(opened ? "the editor opened after a failed read" : "the editor did not open");
    if (ExpectsQuestion())
        WaitForTheQuestionsEnd();
    else
        PollingGoesOn("after the transfer");
}

void FaultSoak::CheckWindows()
{
    const QString state = row_.connectedAfter ? ConnectedMismatches(Model, NvxConfig::ForModel(Model).channelCount)
                                              : IdleMismatches();
    if (!state.isEmpty())
        Problem("main window: " + state);
    for (QWidget* window : {static_cast<QWidget*>(ViewForm), static_cast<QWidget*>(DiagForm),
                            static_cast<QWidget*>(DataForm), static_cast<QWidget*>(EditForm)})
        if (window->isVisible())
            Problem(window->objectName() + " still open");
    if (!MainForm->waitPanel->isHidden() || !MainForm->Panel2->isEnabled())
        Problem("the wait panel is shown or the buttons are disabled");
}

void FaultSoak::CheckMemory()
{
    TakeSimOutput();
    const bool reset = simSaid_.contains("nvx-sim: reset");
    const EepromImage old = FactoryImage(Model);
    QFile file(eepromPath_);
    // No file: the device never wrote a byte.
    const EepromImage device = file.open(QIODevice::ReadOnly) ? ImageOf(file.readAll()) : old;
    const EepromImage sent = ImageOf(sentSetups_);
    const bool haveSent = sentSetups_.size() == EepromLayout::Size;
    switch (row_.memory) {
    case DeviceMemory::Old:
        if (const QString d = MemoryDifferences(device, old, 0, NvxEeprom::Size); !d.isEmpty())
            Problem("the old setups changed: " + d);
        break;
    case DeviceMemory::New:
        if (!haveSent || !MemoryDifferences(device, sent, FirstWritten, LastWritten + 1).isEmpty())
            Problem("the new setups are not on the device: "
                    + (haveSent ? MemoryDifferences(device, sent, FirstWritten, LastWritten + 1) : "none sent"));
        if (!SetupCrcMatches(device))
            Problem("the device's setup checksum is wrong");
        if (!reset)
            Problem("the device was not reset after the write");
        break;
    case DeviceMemory::WrittenUpToFailure: {
        int failedAt = FirstWritten;
        while (haveSent && failedAt <= LastWritten && device[failedAt] == sent[failedAt])
            ++failedAt;
        // The old bytes from the failure on; the first bytes the fault can
        // have stopped are those after the ones the fault waited for.
        if (!haveSent || failedAt < FirstWritten + FaultAtByte || failedAt > LastWritten)
            Problem(QString("the write did not stop midway (first byte not written: %1)").arg(failedAt));
        else if (const QString d = MemoryDifferences(device, old, failedAt, NvxEeprom::Size); !d.isEmpty())
            Problem("bytes after the failure were written: " + d);
        if (const QString d = MemoryDifferences(device, old, 0, FirstWritten); !d.isEmpty())
            Problem("bytes before the setups changed: " + d);
        if (reset)
            Problem("the device was reset after a failed write");
        break;
    }
    }
}

int FaultSoak::TalksOverTheDevice()
{
    TakeSimOutput();
    return static_cast<int>(simSaid_.count("nvx-sim: request while replying"));
}

// Once the noise is over, the program sends no request while the device is
// still replying, and its image of the device's memory is the device's own.
void FaultSoak::CheckBackInStep()
{
    if (row_.fault == SimFault::Noise) {
        WaitFor([this] {
            TakeSimOutput();
            return simSaid_.contains("nvx-sim: noise off");
        }, "the noise did not end");
    }
    QTest::qWait(BackInStepMs);
    const int talksBefore = TalksOverTheDevice();
    PollingGoesOn("after the noise");
    QTest::qWait(BackInStepMs);
    if (const int talks = TalksOverTheDevice() - talksBefore; talks > 0)
        Problem(QString("%1 requests talked over the device's replies after the noise").arg(talks));

    QFile file(eepromPath_);
    const EepromImage device = file.open(QIODevice::ReadOnly) ? ImageOf(file.readAll()) : FactoryImage(Model);
    EepromImage program{};
    std::copy(Module->Eeprom, Module->Eeprom + EepromLayout::Size, program.begin());
    if (const QString d = MemoryDifferences(program, device, 0, FirstReadBytes); !d.isEmpty())
        Problem("the program's image is not the device's: " + d);
}

} // namespace

QString RunSoakRow(const SoakRow& row)
{
    return FaultSoak(row).Run();
}

void AddSoakRows(const QList<QPair<const char*, SoakRow>>& rows)
{
    QTest::addColumn<SoakRow>("row");
    for (const auto& [name, row] : rows)
        QTest::newRow(name) << row;
}

void SoakTest::initTestCase()
{
    QVERIFY(ProgramRig::CreateHelpFile());
    ProgramRig::KeepApplicationAfterLastWindow();
}

void SoakTest::cleanupTestCase()
{
    ProgramRig::RemoveHelpFile();
}

void SoakTest::faultIsSurvived()
{
    QFETCH(SoakRow, row);
    QCOMPARE(RunSoakRow(row), QString());
}
