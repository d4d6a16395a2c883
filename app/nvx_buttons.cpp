// The connect button: opens the configured port, checks the device and
// starts polling, or ends the connection.
#include "app/trq_main.h"

#include "app/custom_dialog.h"
#include "app/help_contexts.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {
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
