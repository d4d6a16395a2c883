// The editor button: reads the setup area, runs the setup editor on it and,
// when the editor asks for it, writes the area back with a fresh checksum
// and restarts the device.
#include "app/trq_main.h"

#include "app/device_rules.h"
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

constexpr int FirstSetupBlock = 36;
constexpr int LastSetupBlock = 62;
constexpr int FirstWrittenAddress = EepromLayout::UserSetups;
constexpr int LastWrittenAddress = EepromLayout::SetupCrcLow;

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
    pbWait->setRange(0, maximum);
    pbWait->setValue(0);
    lblWait->setText(caption);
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

    ShowWaitPanel(QStringLiteral("Reading Data. Please wait..."), LastSetupBlock - FirstSetupBlock + 1);
    Panel2->setEnabled(false);
    Module->SetTxMode(TxStop);
    if (EditorTransferLost())
        return;
    // The editor gets the blocks only once the line has shown that each
    // reply was its request's own; read again, the bar starts over.
    const int result = Module->RequestSequence([this] {
        pbWait->setValue(0);
        for (int block = FirstSetupBlock; block <= LastSetupBlock; ++block) {
            const int blockResult = Module->ReadEEPROMBlock(block);
            if (blockResult != ReqOk || ProgrammInfo.Connected == 0)
                return blockResult;
            pbWait->setValue(block - FirstSetupBlock + 1);
        }
        return int(ReqOk);
    });
    if (EditorTransferLost())
        return;
    if (result != ReqOk) {
        CustomMessageDlg(MessageText(MessageId::NoAnswer), mtError, TMsgDlgButtons(mbOK) | mbHelp,
                         HelpContext::NoAnswer);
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
    ShowWaitPanel(QStringLiteral("Writing Data. Please wait..."), LastWrittenAddress - FirstWrittenAddress + 1);
    const unsigned crc = Module->Crc16(EepromLayout::CrcFirst, EepromLayout::CrcLast);
    Module->Eeprom[EepromLayout::SetupCrcHigh] = static_cast<unsigned char>(crc >> 8);
    Module->Eeprom[EepromLayout::SetupCrcLow] = static_cast<unsigned char>(crc & 0xFF);
    for (int address = FirstWrittenAddress; address <= LastWrittenAddress; ++address) {
        const int result = Module->WriteEEPROMByte(address);
        if (EditorTransferLost())
            return false;
        if (result != ReqOk) {
            // Part of the area is on the device: no reset, so the device does
            // not start from a half-written setup area.
            CustomMessageDlg(MessageText(MessageId::NoAnswer), mtError, TMsgDlgButtons(mbOK) | mbHelp,
                             HelpContext::NoAnswer);
            EndEditorTransfer(true);
            return false;
        }
        pbWait->setValue(address - FirstWrittenAddress + 1);
    }
    lblWait->setText(QStringLiteral("Device Reset..."));
    pbWait->setValue(0);
    Module->ResetDevice();
    Wait(ResetPauseMs);
    if (EditorTransferLost())
        return false;
    // The setup state decides what the view buttons allow: taken only once
    // the line has shown it was the device's answer.
    Module->RequestSequence([] { return Module->ReadSetupState(); });
    if (EditorTransferLost())
        return false;
    waitPanel->hide();
    return true;
}
