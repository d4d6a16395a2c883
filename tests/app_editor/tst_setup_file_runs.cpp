// A setup file end to end: saved from the editor of one run against one
// device, loaded in the next run into the editor of another device and sent
// to it; the report shown beside the editor and closed with it.
#include "peer_device.h"
#include "program_rig.h"

#include "app/ListSavePrint.h"
#include "app/trq_main.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "editor/editor_state.h"
#include "editor/trq_editor.h"
#include "platform/widgets/file_dialogs.h"
#include "platform/widgets/radio_group.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>

namespace {

// An upper limit only; the wait ends as soon as the transfer does.
constexpr int TransferTimeoutMs = 20000;

// Read without text conversion, so the \r\n in the file stays visible to the test. A file that
// cannot be opened gives an empty array, which fails the caller's search.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// All three must hold: the panel is usable again, the wait panel is gone and the line is back in
// its main cycle. Any one alone could be true while the others still lag behind.
bool TransferEnded()
{
    return MainForm->Panel2->isEnabled() && MainForm->waitPanel->isHidden() && Module->GetTxMode() == TxMainCycle;
}

// A click through the window system, which a window blocked by a modal one
// would not get.
void ClickThroughWindow(QWidget* window, QPushButton* button)
{
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, button->mapTo(window, button->rect().center()));
}

// The order of the members matters: the peer is built before the rig and destroyed after it, so
// the program has a device for as long as it runs. Start uses Language 0, hence the German report
// text below.
struct ConnectedProgram {
    explicit ConnectedProgram(int model) : peer(NvxConfig::ForModel(model)) {}
    bool Start() { return rig.Start(0, peer.SlavePath()) && rig.ConnectAndWaitForRead(); }
    PeerDevice peer;
    ProgramRig rig;
};

// Builds the bytes of a request that writes one value. Addresses up to 255 use 'S', higher ones
// 's' with the remainder: 295 becomes 's' with 39, followed by the value.
QByteArray WriteRequest(int address, unsigned char value)
{
    QByteArray bytes = Request(address <= 255 ? 'S' : 's', address % 256);
    bytes.append(static_cast<char>(value));
    return bytes;
}

}  // namespace

class TestSetupFileRuns : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { ProgramRig::RemoveHelpFile(); }
    void savedInOneRunLoadedAndSentInTheNext();

private:
    QTemporaryDir dir_;
};

void TestSetupFileRuns::initTestCase()
{
    QVERIFY(dir_.isValid());
    QVERIFY(ProgramRig::CreateHelpFile());
    ProgramRig::KeepApplicationAfterLastWindow();
}

void TestSetupFileRuns::savedInOneRunLoadedAndSentInTheNext()
{
    const QString file = dir_.filePath("linie3.set");
    // Lives across both runs, as each of them asks for a file name once.
    TFileDialogScript files;
    {
        // The block ends the first program and its device before the second pair is created.
        ConnectedProgram first(4);
        QVERIFY(first.Start());
        bool reportBesideEditor = false;
        QString copied;
        WhenModalDialogRuns([&](QWidget* editor) {
            // Channel 2 of setup 0: manual, gain 37.
            EditForm->rgKanalAuswahl->SetItemIndex(2);
            EditForm->rg_ChannelMode->Button(1)->click();
            EditForm->GainBar->setValue(37);
            // Answered without an extension; the check of SetFile below shows that ".set" was
            // added.
            files.AnswerFileName(dir_.filePath("linie3"));
            ClickDialogButton(editor, "bt_SvFile");
            ClickDialogButton(editor, "bt_Report");
            // The click that follows goes through the window system, so the report has to be
            // exposed on screen first.
            reportBesideEditor = ListSavePrintForm->isVisible() && QTest::qWaitForWindowExposed(ListSavePrintForm);
            // Emptied first, so that the text read back can only come from this click.
            QApplication::clipboard()->clear();
            ClickThroughWindow(ListSavePrintForm, ListSavePrintForm->ButtonClipboard);
            copied = QApplication::clipboard()->text();
            ClickDialogButton(editor, "bt_Cancel");
        });
        QTest::mouseClick(MainForm->bt_Editor, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(TransferEnded(), TransferTimeoutMs);

        QVERIFY(reportBesideEditor);
        QVERIFY2(copied.contains("  Man. Einstellung : 37%"), qPrintable(copied.left(200)));
        QVERIFY(!ListSavePrintForm->isVisible());
        QCOMPARE(ProgrammInfo.SetFile, file);
        // The breaks on both sides tie the match to a whole line; "Val4=370" would not pass.
        QVERIFY(ReadBytes(file).contains("\r\nVal4=37\r\n"));
        // Cancel sent nothing, but the save committed the image.
        QCOMPARE(first.peer.Count(WriteRequest(295, 37)), 0);
        QCOMPARE(int(Module->Eeprom[295]), 37);
        first.rig.Stop();
    }

    ConnectedProgram second(4);
    QVERIFY(second.Start());
    // The second device must start with another gain, otherwise a 37 further down would prove
    // nothing about the file.
    QVERIFY(Module->Eeprom[295] != 37);
    // Values that no loaded setup gives, so the comparisons fail if the callback never runs.
    int shownPage = -1;
    int loadedGain = -1;
    WhenModalDialogRuns([&](QWidget* editor) {
        files.AnswerFileName(file);
        ClickDialogButton(editor, "bt_LdFile");
        // Loading moves the selection to entry 1, although the file was saved with entry 2
        // selected.
        shownPage = EditForm->rgKanalAuswahl->ItemIndex();
        loadedGain = SetupRecords[0].ChannelSettings[1].ManualGain;
        // Queued before OK is clicked, because the transfer question comes up during that click.
        second.rig.Script().Answer(mrYes);
        ClickDialogButton(editor, "bt_OK");
    });
    QTest::mouseClick(MainForm->bt_Editor, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(TransferEnded(), TransferTimeoutMs);

    QCOMPARE(shownPage, 1);
    QCOMPARE(loadedGain, 37);
    // Exactly one write of the loaded gain: none would mean it was not sent, two that it was
    // repeated.
    QCOMPARE(second.peer.Count(WriteRequest(295, 37)), 1);
    QCOMPARE(second.rig.Shown().size(), 1);  // the transfer question, no file message
}

ZAZERA_PROGRAM_TEST_MAIN(TestSetupFileRuns)
#include "tst_setup_file_runs.moc"
