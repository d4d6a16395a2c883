// The main window's shell: its components, constructor, timers, close
// handler, INI file, help event, the sequence tick and the disconnect.
#include "app/trq_main.h"

#include "app/ini_settings.h"
#include "device/programm_info.h"
#include "device/rs232.h"
#include "device/trqmodule.h"
#include "editor/access_code.h"
#include "editor/trq_editor.h"
#include "platform/comm_port.h"
#include "platform/dispatch.h"
#include "platform/widgets/app_message_box.h"
#include "platform/widgets/help_system.h"
#include "shell/custom_dialog.h"
#include "shell/help_contexts.h"
#include "views/trq_dataview.h"
#include "views/trq_diagnostic.h"
#include "views/trq_eeprommap.h"
#include "views/trq_overview.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

TMainForm* MainForm = nullptr;
QString ConnectText;
QString DisconnectText;
QString NotConnectedText;
QString NotConnectedCaption;

namespace {
constexpr int WindowWidth = 400;
constexpr int WindowHeight = 510;
constexpr int MaxLogLines = 50000;
} // namespace

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent), memoLog_(nullptr)
{
    // The form as the design has it, its two timers and its serial port.
    setObjectName(QStringLiteral("MainForm"));
    setProperty(HelpContextProperty, HelpContext::MainWindow);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* central = new QWidget(this);
    setCentralWidget(central);
    BuildPictureArea(central);
    BuildButtons(central);
    BuildWaitPanel(central);
    BuildStatusBar();
    BuildMenus();
    memoLog_ = TMemoLog(Memo1);

    Timer1 = new QTimer(this);
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, &TMainForm::Ablauf);
    Timer2 = new QTimer(this);
    Timer2->setInterval(100);
    connect(Timer2, &QTimer::timeout, this, &TMainForm::Timer2Timer);
    Timer2->start();

    CommPort1 = new TCommPort(this);
    CommPort1->OnDataReceived = [this](TCommPort* sender, const unsigned char* buffer, unsigned length) {
        CommPort1DataReceived(sender, buffer, length);
    };

    // Program-wide start values: the program directory, the INI settings,
    // the default channel count, debug level, reply time-out and version.
    ProgrammInfo.ExePath = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    LoadIniFile();
    ProgrammInfo.ChannelCount = 6;
    ProgrammInfo.DebugLevel = 0;
    ProgrammInfo.ReplyTimeout = 1000;
    ProgrammInfo.ProgramVersion = QStringLiteral("ZazERA V 1.3.14.3");

    // The lamps and their frames.
    CreateLedShapes();

    // The device module, bound to this window, and the help routing.
    Module = new CTRQBaseModule(this);

    THelpSystem::SetOnHelp([this](int command, int data, bool& callHelp) {
        return ApplicationEvents1Help(command, data, callHelp);
    });
    THelpSystem::InstallF1Routing();

    // The texts of the chosen language, the logo, the log memo hidden, the
    // debug menu by debug level, and the device pictures at the origin.
    LangSet();
    ShowDevicePicture(0);
    if (Memo1->isVisibleTo(this)) {
        Memo1->hide();
        setFixedSize(WindowWidth, WindowHeight);
    }
    Debug1->menuAction()->setVisible(ProgrammInfo.DebugLevel != 0);
    for (QLabel* image : {Image1, Image2, Image3, Image4, Image5}) {
        image->adjustSize();
        image->move(0, 0);
    }
}

TMainForm::~TMainForm() = default;

void TMainForm::EnableFunctionButtons(bool enabled)
{
    for (QPushButton* button : {bt_Editor, bt_Overview, bt_Dataview, bt_Diagnostic})
        button->setEnabled(enabled);
}

// --- what the device module needs ------------------------------------------

// The display update after every poll reply: the paint handler itself, which
// changes only the lamps and panels whose colour or text changed (those
// repaint themselves); the picture and the rest of the window stay as drawn.
TSerialLine& TMainForm::CommPort()
{
    return *CommPort1;
}

void TMainForm::Refresh()
{
    FormPaint();
}

void TMainForm::SetProgressText(const QString& text)
{
    StatusPanels[3]->setText(text);
}

bool TMainForm::SequenceTimerEnabled() const
{
    return Timer1->isActive();
}

void TMainForm::AppendSerialLog(const QString& line)
{
    Memo1->appendPlainText(line);
}

void TMainForm::MapUpdate()
{
    if (EepromForm)
        EepromForm->MapUpdate();
}

QString TMainForm::StatusPanelText(int panel) const
{
    return StatusPanels.at(panel)->text();
}

void TMainForm::CommPort1DataReceived(TCommPort*, const unsigned char* buffer, unsigned length)
{
    DataReceived(buffer, length);
}

// --- paint, timers, close ---------------------------------------------------

void TMainForm::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    FormPaint();
}

void TMainForm::Timer2Timer()
{
    Timer2->stop();
    Image9->hide();
    Refresh();
    Image9->show();
    Refresh();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // A device operation waits inside its handler, dispatching events; the
    // window closes once it has ended, so no request goes out in the middle
    // of another request's reply.
    if (DeviceOperationRunning()) {
        closePending_ = true;
        event->ignore();
        return;
    }
    if (!closeHandled_) {
        closeHandled_ = true;
        // The disconnect waits for the device too: a second close request
        // meanwhile is held back like any other.
        TDeviceOperation operation(this);
        FormClose();
    }
    event->accept();
}

void TMainForm::DeviceOperationEnded()
{
    --deviceOperations_;
    if (deviceOperations_ == 0 && closePending_) {
        closePending_ = false;
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

void TMainForm::FormClose()
{
    if (ProgrammInfo.Connected == 1)
        Disconnect();
    SaveIniFile();
    HtmlHelp(QString(), HH_CLOSE_ALL, 0);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // The window's hint switch: no button shows its hint while it is off.
    if (event->type() == QEvent::ToolTip && ProgrammInfo.Tooltips == 0)
        return true;
    return QMainWindow::eventFilter(watched, event);
}

// --- INI file and help -------------------------------------------------------

void TMainForm::LoadIniFile()
{
    iniPath_ = IniFilePath(ProgrammInfo.ExePath);
    LoadIniSettings(iniPath_);
    LoadEditorAccessCode(iniPath_);
}

void TMainForm::SaveIniFile()
{
    SaveIniFileWithWarning(iniPath_);
}

bool TMainForm::ApplicationEvents1Help(int command, int data, bool& callHelp)
{
    if ((command == HELP_CONTEXT || command == HELP_CONTEXTPOPUP) && ProgrammInfo.HelpAvailable != 0) {
        HtmlHelp(ProgrammInfo.HelpFilePath, HH_HELP_CONTEXT, data);
        callHelp = false;
    }
    return true;
}

void TMainForm::Hilfe2Click()
{
    THelpSystem::ContextHelp(HelpContext::MainWindow);
}

// --- sequence tick, pause, disconnect -------------------------------------------

void TMainForm::Ablauf()
{
    if (Module->LogMemo) {
        if (ProgrammInfo.DebugLevel >= 3)
            Memo1->appendPlainText(QStringLiteral("- Ablauf: %1").arg(MsOfMinute()));
        if (memoLog_.LineCount() > MaxLogLines)
            Memo1->clear();
    }
    if (Module->RxTimedOut != 1) {
        Module->TxIdle(TxIdleByTimer);
        return;
    }
    Timer1->stop();
    const int answer = ApplicationMessageBox(QStringLiteral("RX-TimeOut! Retry?"),
                                             QStringLiteral("Communication Error"), MB_RETRYCANCEL);
    if (answer == IDRETRY) {
        Module->RxTimedOut = 0;
        Timer1->start();
        return;
    }
    ProgrammInfo.Connected = 0;
    ProgrammInfo.DiagExitQuiet = 1;
    for (QWidget* window : {static_cast<QWidget*>(ViewForm), static_cast<QWidget*>(DiagForm),
                            static_cast<QWidget*>(DataForm), static_cast<QWidget*>(EditForm)}) {
        if (window)
            window->close();
    }
    Disconnect();
}

void TMainForm::Wait(int ms)
{
    Pause(ms);
}

void TMainForm::Disconnect()
{
    EnableFunctionButtons(false);
    // Connected is read anew at every step: a time-out given up inside the
    // polling stop has ended the connection already, and then nothing more
    // may be sent.
    if (ProgrammInfo.Connected != 0)
        Module->SetTxMode(TxStop);
    Timer1->stop();
    if (ProgrammInfo.Connected != 0 && Module->EndPcMode() != 0) {
        CustomMessageDlg(QStringLiteral("Can not terminate PC MODE\r\nNo device found"), mtInformation,
                         TMsgDlgButtons(mbOK) | mbHelp, HelpContext::LeavePcModeFailed);
    }
    Module->Close();
    bt_Connect->setText(ConnectText);
    ProgrammInfo.Connected = 0;
    ProgrammInfo.ChannelCount = 6;
    ProgrammInfo.DeviceModel = 0;
    ShowDevicePicture(0);
    MapUpdate();
    Refresh();
}
