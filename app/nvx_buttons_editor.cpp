// The editor button: reads the setup area, runs the setup editor on it and,
// when the editor asks for it, writes the area back. The device work is
// app/setup_transfer; here are the wait panel, the messages and the
// window's buttons around it.
#include "app/trq_main.h"

#include "app/setup_transfer.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "editor/trq_editor.h"
#include "shell/custom_dialog.h"
#include "shell/help_contexts.h"
#include "shell/message_texts.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The transfer's phases on the main window's wait panel.
class TWaitPanelReport : public TTransferReport {
public:
    explicit TWaitPanelReport(TMainForm& form) : form_(form) {}
    void PhaseBegins(const QString& caption, int maximum) override { form_.ShowWaitPanel(caption, maximum); }
    void Progress(int done) override { form_.pbWait->setValue(done); }

private:
    TMainForm& form_;
};

void ShowNoAnswer()
{
    CustomMessageDlg(MessageText(MessageId::NoAnswer), mtError, TMsgDlgButtons(mbOK) | mbHelp,
                     HelpContext::NoAnswer);
}

} // namespace

bool TMainForm::EditorTransferLost()
{
    // A time-out given up inside a wait has disconnected already: nothing
    // more may be sent, and the window stays as the disconnect left it.
    if (ProgrammInfo.Connected != 0)
        return false;
    waitPanel->hide();
    Panel2->setEnabled(true);
    return true;
}

void TMainForm::ShowWaitPanel(const QString& caption, int maximum)
{
    // The caption first: whoever watches the bar sees it beside the new
    // phase's values. Without a maximum of its own the bar keeps its range
    // and stands at 0.
    lblWait->setText(caption);
    if (maximum > 0)
        pbWait->setRange(0, maximum);
    pbWait->setValue(0);
    waitPanel->show();
}

void TMainForm::EndEditorTransfer(bool focusEditorButton)
{
    waitPanel->hide();
    Module->SetTxMode(TxMainCycle);
    if (EditorTransferLost())
        return;
    Panel2->setEnabled(true);
    if (focusEditorButton)
        bt_Editor->setFocus();
}

void TMainForm::bt_EditorClick()
{
    if (!ProgrammInfo.DataComplete || ProgrammInfo.Connected == 0)
        return;
    TDeviceOperation operation(this);
    TWaitPanelReport report(*this);

    ShowWaitPanel(QStringLiteral("Reading Data. Please wait..."), SetupBlockCount);
    Panel2->setEnabled(false);
    Module->SetTxMode(TxStop);
    if (EditorTransferLost())
        return;
    // The editor gets the blocks only once the line has shown that each
    // reply was its request's own.
    const TTransferResult read = ReadSetupArea(*Module, report);
    if (EditorTransferLost())
        return;
    if (read != TTransferResult::Done) {
        ShowNoAnswer();
        EndEditorTransfer(false);
        return;
    }

    waitPanel->hide();
    MapUpdate();
    EditForm->ChannelSet(ProgrammInfo.ChannelCount);
    EditForm->LangSet(ProgrammInfo.Language);
    ProgrammInfo.WriteSetupRequest = false;
    EditForm->exec();
    if (EditorTransferLost())
        return;

    if (ProgrammInfo.WriteSetupRequest) {
        if (!WriteSetupArea())
            return;
    }
    // The window is ready for the user before polling resumes, so it does
    // not depend on how the wait for the main cycle ends: a time-out given
    // up there disconnects, which disables the function buttons again.
    MapUpdate();
    Panel2->setEnabled(true);
    bt_Editor->setFocus();
    Module->SetTxMode(TxMainCycle);
}

bool TMainForm::WriteSetupArea()
{
    TWaitPanelReport report(*this);
    const TTransferResult written = ::WriteSetupArea(*Module, report);
    if (EditorTransferLost())
        return false;
    if (written != TTransferResult::Done) {
        ShowNoAnswer();
        EndEditorTransfer(true);
        return false;
    }
    waitPanel->hide();
    return true;
}
