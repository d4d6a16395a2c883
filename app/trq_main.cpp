// The main window's shell: its components, constructor, timers, close
// handler, INI file, help event, the sequence tick and the disconnect.
#include "app/trq_main.h"

#include "app/ListSavePrint.h"
#include "app/custom_dialog.h"
#include "app/help_contexts.h"
#include "app/ini_settings.h"
#include "app/lamp_layout.h"
#include "app/trq_aboutbox.h"
#include "app/trq_setup.h"
#include "device/programm_info.h"
#include "device/rs232.h"
#include "device/trqmodule.h"
#include "editor/trq_editor.h"
#include "platform/comm_port.h"
#include "platform/dispatch.h"
#include "platform/widgets/app_message_box.h"
#include "platform/widgets/help_system.h"
#include "platform/widgets/shape.h"
#include "resources/device_pictures.h"
#include "resources/logo.h"
#include "views/trq_dataview.h"
#include "views/trq_diagnostic.h"
#include "views/trq_eeprommap.h"
#include "views/trq_overview.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

TMainForm* MainForm = nullptr;
QString ConnectText;
QString DisconnectText;
QString NotConnectedText;
QString NotConnectedCaption;

namespace {
constexpr int PictureWidth = 400;
constexpr int PictureHeight = 350;
constexpr int WindowHeight = 510;
constexpr int MemoHeight = 150;
constexpr int MaxLogLines = 50000;
constexpr int StatusPanelWidths[3] = {115, 80, 80};
} // namespace

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent), memoLog_(nullptr)
{
    // 1. The form as the design has it.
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

    // 2.-5. Program-wide start values.
    ProgrammInfo.ExePath = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    LoadIniFile();
    ProgrammInfo.ChannelCount = 6;
    ProgrammInfo.DebugLevel = 0;
    ProgrammInfo.ReplyTimeout = 1000;
    ProgrammInfo.ProgramVersion = QStringLiteral("ZazERA V 1.3.14.3");

    // 6.-7. The lamps and their frames.
    CreateLedShapes();

    // 8. The device module, bound to this window.
    Module = new CTRQBaseModule(this);

    THelpSystem::SetOnHelp([this](int command, int data, bool& callHelp) {
        return ApplicationEvents1Help(command, data, callHelp);
    });
    THelpSystem::InstallF1Routing();

    // 9.-13.
    LangSet();
    ShowDevicePicture(0);
    if (Memo1->isVisibleTo(this)) {
        Memo1->hide();
        setFixedSize(PictureWidth, WindowHeight);
    }
    Debug1->menuAction()->setVisible(ProgrammInfo.DebugLevel != 0);
    for (QLabel* image : {Image1, Image2, Image3, Image4, Image5}) {
        image->adjustSize();
        image->move(0, 0);
    }
}

TMainForm::~TMainForm() = default;

void TMainForm::BuildPictureArea(QWidget* central)
{
    Panel1 = new QWidget(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedSize(PictureWidth, PictureHeight);
    Panel1->setAutoFillBackground(true);
    QPalette palette = Panel1->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
    Panel1->setPalette(palette);

    Image9 = new TLogoImage(Panel1);
    Image9->setObjectName(QStringLiteral("Image9"));
    Image9->setGeometry(0, 0, PictureWidth, PictureHeight);

    QLabel** images[] = {&Image1, &Image2, &Image3, &Image4, &Image5};
    for (int model = 1; model <= 5; ++model) {
        QLabel* image = new QLabel(Panel1);
        image->setObjectName(QStringLiteral("Image%1").arg(model));
        image->setPixmap(QPixmap::fromImage(DevicePicture(model)));
        image->hide();
        *images[model - 1] = image;
    }
}

void TMainForm::BuildButtons(QWidget* central)
{
    Panel2 = new QWidget(central);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* grid = new QGridLayout(Panel2);
    auto makeButton = [this](const char* name, int row, int column, QGridLayout* layout) {
        auto* button = new QPushButton(Panel2);
        button->setObjectName(QString::fromLatin1(name));
        button->installEventFilter(this);
        layout->addWidget(button, row, column);
        return button;
    };
    bt_Connect = makeButton("bt_Connect", 0, 0, grid);
    bt_Editor = makeButton("bt_Editor", 0, 1, grid);
    bt_Dataview = makeButton("bt_Dataview", 0, 2, grid);
    bt_Ende = makeButton("bt_Ende", 1, 0, grid);
    bt_Overview = makeButton("bt_Overview", 1, 1, grid);
    bt_Diagnostic = makeButton("bt_Diagnostic", 1, 2, grid);
    EnableFunctionButtons(false);
    connect(bt_Connect, &QPushButton::clicked, this, &TMainForm::bt_ConnectClick);
    connect(bt_Ende, &QPushButton::clicked, this, &TMainForm::bt_EndeClick);

    Memo1 = new QPlainTextEdit(central);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFixedHeight(MemoHeight);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Panel1);
    column->addWidget(Panel2, 1);
    column->addWidget(Memo1);
}

void TMainForm::BuildWaitPanel(QWidget* central)
{
    waitPanel = new QFrame(central);
    waitPanel->setObjectName(QStringLiteral("waitPanel"));
    static_cast<QFrame*>(waitPanel)->setFrameStyle(QFrame::Panel | QFrame::Raised);
    waitPanel->setAutoFillBackground(true);
    waitPanel->setGeometry(60, 135, 280, 80);
    auto* layout = new QVBoxLayout(waitPanel);
    lblWait = new QLabel(QStringLiteral("Reading Data. Please wait..."), waitPanel);
    lblWait->setObjectName(QStringLiteral("lblWait"));
    QFont bold = lblWait->font();
    bold.setBold(true);
    lblWait->setFont(bold);
    lblWait->setAlignment(Qt::AlignCenter);
    pbWait = new QProgressBar(waitPanel);
    pbWait->setObjectName(QStringLiteral("pbWait"));
    pbWait->setRange(0, 100);
    pbWait->setValue(0);
    layout->addWidget(lblWait);
    layout->addWidget(pbWait);
    waitPanel->hide();
    waitPanel->raise();
}

void TMainForm::BuildStatusBar()
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    for (int i = 0; i < 4; ++i) {
        auto* panel = new QLabel(StatusBar1);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (i < 3)
            panel->setFixedWidth(StatusPanelWidths[i]);
        StatusBar1->addWidget(panel, i < 3 ? 0 : 1);
        StatusPanels[i] = panel;
    }
    setStatusBar(StatusBar1);
}

void TMainForm::BuildMenus()
{
    QMenuBar* bar = menuBar();
    Datei1 = bar->addMenu(QStringLiteral("&Datei"));
    Oeffnen1 = Datei1->addAction(QStringLiteral("Ö&ffnen..."));
    Speichern1 = Datei1->addAction(QStringLiteral("&Speichern"));
    Speichernunter1 = Datei1->addAction(QStringLiteral("Speichern &unter..."));
    for (QAction* unused : {Oeffnen1, Speichern1, Speichernunter1})
        unused->setEnabled(false);
    Datei1->addSeparator();
    Einstellungen1 = Datei1->addAction(QStringLiteral("&Einstellungen..."), this, &TMainForm::Einstellungen1Click);
    Datei1->addSeparator();
    Beenden1 = Datei1->addAction(QStringLiteral("&Beenden"), this, &TMainForm::bt_EndeClick);

    Debug1 = bar->addMenu(QStringLiteral("&Debug"));
    Debug1->addAction(QStringLiteral("2-Kanal"), this, &TMainForm::N2Kanal1Click);
    Debug1->addAction(QStringLiteral("4-Kanal"), this, &TMainForm::N4Kanal1Click);
    Debug1->addAction(QStringLiteral("6-Kanal"), this, &TMainForm::N6Kanal1Click);
    Debug1->addAction(QStringLiteral("8-Kanal"), this, &TMainForm::N8Kanal1Click);
    Debug1->addAction(QStringLiteral("Leer"), this, &TMainForm::Leer1Click);
    Debug1->addSeparator();
    Debug1->addAction(QStringLiteral("Eeprom-Map"), this, &TMainForm::EepromMap1Click);
    Monitor1 = Debug1->addAction(QStringLiteral("Monitor"), this, &TMainForm::Monitor1Click);
    Debug1->addSeparator();
    Debug1->addAction(QStringLiteral("Refresh"), this, &TMainForm::Refresh1Click);
    Debug1->addSeparator();
    for (int level = 1; level <= 4; ++level) {
        QAction* item = Debug1->addAction(QStringLiteral("Debuglevel %1").arg(level), this,
                                          [this, level] { SetDebugLevel(level); });
        item->setCheckable(true);
        DebugLevelItems[level - 1] = item;
    }

    Hilfe1 = bar->addMenu(QStringLiteral("Hilfe"));
    Hilfe2 = Hilfe1->addAction(QStringLiteral("Hilfe"), this, &TMainForm::Hilfe2Click);
    Info1 = Hilfe1->addAction(QStringLiteral("Info"), this, &TMainForm::Info1Click);
}

void TMainForm::CreateLedShapes()
{
    // From the last index down, each raised above the ones before it: every
    // lamp lies above its frame and all shapes above the pictures.
    for (int i = ShapeCount - 1; i >= 0; --i) {
        auto* shape = new TShape(Panel1);
        shape->setObjectName(QStringLiteral("LedShape%1").arg(i));
        shape->SetBrushColor(LampColor::White);
        const bool lamp = i < LampCount;
        shape->SetShape(lamp ? stCircle : stRectangle);
        shape->setFixedSize(lamp ? LampSize : FrameSize, lamp ? LampSize : FrameSize);
        shape->raise();
        shape->hide();
        LedShapes[i] = shape;
    }
}

QList<QWidget*> TMainForm::Pictures() const
{
    return {Image9, Image1, Image2, Image3, Image4, Image5};
}

void TMainForm::EnableFunctionButtons(bool enabled)
{
    for (QPushButton* button : {bt_Editor, bt_Overview, bt_Dataview, bt_Diagnostic})
        button->setEnabled(enabled);
}

// --- what the device module needs ------------------------------------------

void TMainForm::Refresh()
{
    FormPaint();
    update();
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
        Module->TxIdle();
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
    const TStopwatch clock;
    while (clock.ElapsedMs() <= ms)
        HandleMessage();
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

// --- menu ------------------------------------------------------------------------

void TMainForm::bt_EndeClick()
{
    close();
}

void TMainForm::Einstellungen1Click()
{
    SetupForm->exec();
    LangSet();
    Refresh();
}

void TMainForm::Info1Click()
{
    AboutBox1->exec();
}

void TMainForm::N2Kanal1Click()
{
    ProgrammInfo.ChannelCount = 2;
    ShowDevicePicture(ModelNvx2000);
}

void TMainForm::N4Kanal1Click()
{
    ProgrammInfo.ChannelCount = 4;
    ShowDevicePicture(ModelNvx4000);
}

void TMainForm::N6Kanal1Click()
{
    ProgrammInfo.ChannelCount = 6;
    ShowDevicePicture(ModelNvx6000);
}

void TMainForm::N8Kanal1Click()
{
    ProgrammInfo.ChannelCount = 8;
    ShowDevicePicture(ModelNvx8000);
}

void TMainForm::Leer1Click()
{
    ShowDevicePicture(0);
}

void TMainForm::EepromMap1Click()
{
    if (EepromForm)
        EepromForm->show();
}

void TMainForm::Monitor1Click()
{
    const int memoHeight = Memo1->height();
    if (Memo1->isVisible()) {
        Memo1->hide();
        setFixedHeight(height() - memoHeight);
        Memo1->appendPlainText(QStringLiteral("Höhe von Memo1: %1").arg(memoHeight));
        Memo1->appendPlainText(QStringLiteral("Höhe von MainForm: %1").arg(height()));
        Module->SetLogMemo(nullptr);
    } else {
        Memo1->show();
        setFixedHeight(height() + memoHeight);
        Module->SetLogMemo(&memoLog_);
        Memo1->appendPlainText(QStringLiteral("Höhe von Memo1: %1").arg(memoHeight));
        Memo1->appendPlainText(QStringLiteral("Höhe von MainForm: %1").arg(height()));
    }
}

void TMainForm::Refresh1Click()
{
    Image9->setVisible(!Image9->isVisible());
    Refresh();
}

void TMainForm::SetDebugLevel(int level)
{
    ProgrammInfo.DebugLevel = level;
    for (int i = 0; i < 4; ++i)
        DebugLevelItems[i]->setChecked(i == level - 1);
}
