#pragma once
#include "app/memo_log.h"
#include "device/module_owner.h"

#include <QMainWindow>
#include <array>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTimer;
class TCommPort;
class TShape;

// The main window: the device picture with its lamps, the six buttons, the
// status bar, the hidden log memo, the 50 ms sequence timer and the serial
// port. It owns the device module and is what the module repaints after
// every poll reply. Its operations are spread over trq_main.cpp (shell,
// timers, INI, help, the serial port's data-received handler),
// trq_main_design.cpp (the form design), trq_main_menu.cpp (the menus),
// nvx_config.cpp (texts, picture and lamps), nvx_buttons.cpp (connect and
// disconnect), nvx_buttons_editor.cpp (the editor button around the setup
// transfer of setup_transfer.cpp) and nvx_precheck.cpp (the wait panel and
// messages of the device check of device_check.cpp).
class TMainForm : public QMainWindow, public TModuleOwner {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // --- what the device module needs of its owner -------------------------
    TSerialLine& CommPort() override;
    void Refresh() override;
    void SetProgressText(const QString& text) override;
    bool SequenceTimerEnabled() const override;
    void AppendSerialLog(const QString& line) override;
    void MapUpdate() override;

    // --- shell -------------------------------------------------------------
    void FormPaint();
    void ShowDevicePicture(unsigned model);
    void LangSet();
    void LoadIniFile();
    void SaveIniFile();
    bool ApplicationEvents1Help(int command, int data, bool& callHelp);
    void Timer2Timer();

    // --- connection ----------------------------------------------------------
    void bt_ConnectClick();
    void bt_EditorClick();
    void Disconnect();
    void Ablauf();
    void Wait(int ms);
    int Precheck();
    // Shows the wait panel with its caption and the bar at 0 of `maximum`
    // (0: the bar keeps its range).
    void ShowWaitPanel(const QString& caption, int maximum);
    void CommPort1DataReceived(TCommPort* sender, const unsigned char* buffer, unsigned length);

    // --- view buttons ----------------------------------------------------------
    void bt_OverviewClick();
    void bt_DataviewClick();
    void bt_DiagnosticClick();

    // --- menu ----------------------------------------------------------------
    void bt_EndeClick();
    void Einstellungen1Click();
    void Hilfe2Click();
    void Info1Click();
    void N2Kanal1Click();
    void N4Kanal1Click();
    void N6Kanal1Click();
    void N8Kanal1Click();
    void Leer1Click();
    void EepromMap1Click();
    void Monitor1Click();
    void Refresh1Click();
    void SetDebugLevel(int level);

    // Text of a status-bar panel (0..3).
    QString StatusPanelText(int panel) const;
    // True while a device operation runs inside an event handler; the window
    // does not close then (it closes once the operation has ended).
    bool DeviceOperationRunning() const { return deviceOperations_ > 0; }

    // --- components, named as in the form design ------------------------------
    QWidget* Panel1;
    QWidget* Image9; // the logo
    QLabel* Image1;
    QLabel* Image2;
    QLabel* Image3;
    QLabel* Image4;
    QLabel* Image5;
    std::array<TShape*, 20> LedShapes{};
    QWidget* waitPanel;
    QLabel* lblWait;
    QProgressBar* pbWait;
    QWidget* Panel2;
    QPushButton* bt_Connect;
    QPushButton* bt_Editor;
    QPushButton* bt_Dataview;
    QPushButton* bt_Ende;
    QPushButton* bt_Overview;
    QPushButton* bt_Diagnostic;
    QPlainTextEdit* Memo1;
    QStatusBar* StatusBar1;
    std::array<QLabel*, 4> StatusPanels{};
    QMenu* Datei1;
    QAction* Oeffnen1;
    QAction* Speichern1;
    QAction* Speichernunter1;
    QAction* Einstellungen1;
    QAction* Beenden1;
    QMenu* Debug1;
    QAction* Monitor1;
    std::array<QAction*, 4> DebugLevelItems{};
    QMenu* Hilfe1;
    QAction* Hilfe2;
    QAction* Info1;
    QTimer* Timer1;
    QTimer* Timer2;
    TCommPort* CommPort1;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TDeviceOperation;
    void BuildPictureArea(QWidget* central);
    void BuildWaitPanel(QWidget* central);
    void BuildButtons(QWidget* central);
    void BuildStatusBar();
    void BuildMenus();
    void CreateLedShapes();
    QList<QWidget*> Pictures() const;
    void EnableFunctionButtons(bool enabled);
    void ShowOpenFailure(int result, const QString& portName);
    // The editor transfer's steps (nvx_buttons_editor).
    bool EditorTransferLost();
    void EndEditorTransfer(bool focusEditorButton);
    bool WriteSetupArea();
    bool ViewButtonGuardPassed();
    void FormClose();
    void DeviceOperationEnded();

    TMemoLog memoLog_;
    int deviceOperations_ = 0;
    bool closePending_ = false;
    bool closeHandled_ = false;
    bool painting_ = false;
    QString iniPath_;
};

// Marks a device operation for as long as it lives (see
// TMainForm::DeviceOperationRunning).
class TDeviceOperation {
public:
    explicit TDeviceOperation(TMainForm* form) : form_(form) { ++form_->deviceOperations_; }
    ~TDeviceOperation() { form_->DeviceOperationEnded(); }
    TDeviceOperation(const TDeviceOperation&) = delete;
    TDeviceOperation& operator=(const TDeviceOperation&) = delete;

private:
    TMainForm* form_;
};

extern TMainForm* MainForm;

// Captions of the connect button and the not-connected box for the current
// language, set by TMainForm::LangSet.
extern QString ConnectText;
extern QString DisconnectText;
extern QString NotConnectedText;
extern QString NotConnectedCaption;
