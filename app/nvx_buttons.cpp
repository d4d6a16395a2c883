// The main window's buttons: connect (opens the configured port, checks the
// device and starts polling, or ends the connection), the three views and
// quit.
#include "app/trq_main.h"

#include "app/device_rules.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "platform/widgets/app_message_box.h"
#include "shell/custom_dialog.h"
#include "shell/help_contexts.h"
#include "shell/message_texts.h"
#include "views/trq_dataview.h"
#include "views/trq_diagnostic.h"
#include "views/trq_overview.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// Every wait (a mode change, a blocking request, a pause, a modal window)
// may end in the time-out question, whose Cancel ends the connection: the
// handler then stops where it is and sends nothing more.
bool StillConnected()
{
    return ProgrammInfo.Connected != 0;
}

QString PortName(int comport)
{
    // Ports from 10 on need the device-namespace form of the name.
    return comport < 10 ? QStringLiteral("COM%1").arg(comport) : QStringLiteral("\\\\.\\COM%1").arg(comport);
}
} // namespace

void TMainForm::bt_ConnectClick()
{
    TDeviceOperation operation(this);
    bt_Connect->setEnabled(false);
    bt_Ende->setEnabled(false);

    if (ProgrammInfo.Connected != 0) {
        StatusPanels[3]->clear();
        Disconnect();
    } else {
        const QString portName = PortName(ProgrammInfo.Comport);
        const int opened = Module->Open(portName.toLatin1().constData());
        if (opened != 0) {
            // The function buttons stay as they were (disabled) and the
            // picture untouched: there is no device to work with.
            ShowOpenFailure(opened, portName);
        } else {
            ProgrammInfo.Connected = 1;
            bt_Connect->setText(DisconnectText);
            ProgrammInfo.DataComplete = false;
            const int refused = Precheck();
            waitPanel->hide();
            if (refused) {
                ProgrammInfo.Connected = 0;
                Disconnect();
                bt_Connect->setEnabled(true);
                bt_Ende->setEnabled(true);
                return;
            }
            Timer1->start();
            Module->SetTxMode(TxMainCycle);
            // The connection may have been given up inside that wait.
            if (ProgrammInfo.Connected != 0) {
                ProgrammInfo.ChannelCount = Module->ChannelCnt;
                ProgrammInfo.DeviceModel = Module->ModelCode == 0 ? 1 : Module->ModelCode;
                ShowDevicePicture(static_cast<unsigned>(ProgrammInfo.DeviceModel));
                EnableFunctionButtons(true);
            }
        }
    }
    bt_Connect->setEnabled(true);
    bt_Ende->setEnabled(true);
    bt_Connect->setFocus();
}

void TMainForm::ShowOpenFailure(int result, const QString& portName)
{
    const bool german = ProgrammInfo.Language == 0;
    QString text;
    if (result == 1) {
        text = german ? portName + QStringLiteral(" ist nicht verfügbar.\r\nBitte wählen Sie einen anderen COM-Port.")
                      : portName + QStringLiteral(" not available.\r\nPlease select another COM port.");
    } else {
        text = german ? portName + QStringLiteral(" kann nicht geöffnet werden.")
                      : QStringLiteral("Could not open ") + portName;
    }
    CustomMessageDlg(text, mtWarning, TMsgDlgButtons(mbOK) | mbHelp, HelpContext::ComportFailure);
}

// --- view buttons ----------------------------------------------------------

bool TMainForm::ViewButtonGuardPassed()
{
    // Nothing to show before the first read of the device has completed.
    if (!ProgrammInfo.DataComplete)
        return false;
    if ((Module->SetupState & SetupStateMask) == UserSetupInvalid) {
        CustomMessageDlg(MessageText(MessageId::CorrectUserSetup), mtError, TMsgDlgButtons(mbOK) | mbHelp,
                         HelpContext::CorrectUserSetup);
        return false;
    }
    if (ProgrammInfo.Connected != 1) {
        ApplicationMessageBox(NotConnectedText, NotConnectedCaption, MB_OK);
        return false;
    }
    return true;
}

void TMainForm::bt_OverviewClick()
{
    if (!ViewButtonGuardPassed())
        return;
    TDeviceOperation operation(this);
    Module->SetTxMode(TxChannelCycle);
    if (!StillConnected())
        return;
    ViewForm->ChannelSet(ProgrammInfo.ChannelCount);
    ViewForm->LangSet();
    ViewForm->exec();
    if (StillConnected())
        Module->SetTxMode(TxMainCycle);
}

void TMainForm::bt_DataviewClick()
{
    if (!ViewButtonGuardPassed())
        return;
    DataForm->LangSet();
    DataForm->exec();
}

void TMainForm::bt_DiagnosticClick()
{
    if (!ViewButtonGuardPassed())
        return;
    TDeviceOperation operation(this);
    // Only No cancels; a box closed through its frame goes on as Yes.
    const int answer = CustomMessageDlg(MessageText(MessageId::ConfirmDiagnostic), mtWarning,
                                        TMsgDlgButtons(mbYes) | mbNo | mbHelp, HelpContext::ConfirmDiagnostic);
    if (answer == mrNo || !StillConnected())
        return;
    Module->SetTxMode(TxStop);
    if (!StillConnected())
        return;
    Module->StartDiagnostic();
    if (!StillConnected())
        return;
    // Polling is stopped here, so preparing the window sends no channel.
    DiagForm->ChannelSet(ProgrammInfo.ChannelCount);
    DiagForm->LangSet(ProgrammInfo.Language);
    Module->SetTxMode(TxChannelCycle);
    if (!StillConnected())
        return;
    ProgrammInfo.DiagExitQuiet = 0;
    DiagForm->exec();

    // The reset takes the device out of diagnostic mode.
    if (!StillConnected())
        return;
    Module->SetTxMode(TxStop);
    if (!StillConnected())
        return;
    Module->ResetDevice();
    if (!StillConnected())
        return;
    Wait(ResetPauseMs);
    if (StillConnected())
        Module->SetTxMode(TxMainCycle);
}

void TMainForm::bt_EndeClick()
{
    close();
}
