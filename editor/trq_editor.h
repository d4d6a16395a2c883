#pragma once
#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QToolButton;
class TRadioGroup;
class TShape;

// The setup editor window: a General page (setup selection, protection,
// test-input function, the DIP-switch picture of the setup number and the
// two device-wide values) and one page per channel, chosen in the page list
// on the left. It holds only its controls; the values it edits are the
// editor's working state (editor/editor_state.h). It never talks to the
// device: the main window reads the setup area before and writes it after.
//
// Modal for the main window only, so that a modeless list window stays
// usable beside it. Enter and Escape press no button: leaving the editor is
// always an explicit OK, Cancel or the close box.
class TEditForm : public QDialog {
    Q_OBJECT
public:
    explicit TEditForm(QWidget* parent = nullptr);

    // --- preparing an opening ----------------------------------------------
    void ChannelSet(int channelCount);
    void LangSet(int language);
    void LoadWorkSetup(int setup);
    void StoreWorkSetup(int setup);

    // --- pages and setup selection ------------------------------------------
    void FillChannelList(int page);
    void rgKanalAuswahlClick();
    void btUp1Click();
    void btDown1Click();
    void cb_SetupChange();
    void ShowSetupNumber();
    void LogLine(const QString& text);

    // --- value controls -------------------------------------------------------
    void GainBarChange();
    void rg_ChannelModeClick();
    void rg_SwitchModeClick();
    void cb_LevelChange();
    void cb_BoostClick();
    void cb_TestFuncChange();
    void cb_BoostLevelChange();
    void cb_DelayChange();
    void bt_ResetClick();

    // --- setup files, protection and report -------------------------------------
    void bt_SvFileClick();
    void bt_LdFileClick();
    void cb_ProtectClick();
    void bt_ReportClick();
    void bt_HelpClick();

    // --- closing --------------------------------------------------------------
    void bt_OKClick();
    void bt_CancelClick();
    // Whether the window may close now (the report's list window closes with it).
    bool FormCloseQuery();
    // Every typed character, seen before the control with the focus gets it.
    void FormKeyPress(QChar key);

    // Where LogLine's lines go (the main window's log memo while it is shown).
    std::function<void(const QString&)> LogTarget;
    // Shows the setup report in the program's list window (title, lines).
    std::function<void(const QString&, const QStringList&)> ShowReport;
    // Asked by FormCloseQuery; empty: the window may close.
    std::function<bool()> OnCloseQuery;

    // The channel page selected (0 = General page, n = channel n).
    int SelectedPage() const;

    // --- components, named as in the form design ------------------------------
    TRadioGroup* rgKanalAuswahl;
    QToolButton* btUp1;
    QToolButton* btDown1;
    QWidget* GeneralPanel;
    QGroupBox* gb_SetupSettings;
    QLabel* Label1;
    QComboBox* cb_Setup;
    QCheckBox* cb_Protect;
    QLabel* lb_TestFunc;
    QComboBox* cb_TestFunc;
    std::array<TShape*, 4> DipSlots{};   // Shape2, Shape4, Shape5, Shape6
    std::array<TShape*, 4> DipLevers{};  // Shape11 .. Shape14
    QGroupBox* gb_DeviceSettings;
    QLabel* lb_BoostLevel;
    QComboBox* cb_BoostLevel;
    QLabel* lb_Delay;
    QComboBox* cb_Delay;
    QWidget* EditorPanel;
    TRadioGroup* rg_ChannelMode;
    TRadioGroup* rg_SwitchMode;
    QGroupBox* gb_Level;
    QComboBox* cb_Level;
    QGroupBox* gb_Boost;
    QCheckBox* cb_Boost;
    QGroupBox* gb_ManualGain;
    QLabel* lb_low;
    QLabel* lb_hi;
    QScrollBar* GainBar;
    QLineEdit* ed_Gain;
    QCheckBox* cb_apply;
    QWidget* buttonPanel;
    QPushButton* bt_OK;
    QPushButton* bt_Cancel;
    QPushButton* bt_Reset;
    QPushButton* bt_LdFile;
    QPushButton* bt_SvFile;
    QPushButton* bt_Report;
    QPushButton* bt_Help;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPageList();
    void BuildGeneralPage(QWidget* pages);
    void BuildDipSwitch(QWidget* box);
    void BuildChannelPage(QWidget* pages);
    void BuildButtons();
    void ConnectHandlers();
    void SetTexts(bool german);
    void FillLevelLists();
    void FillDelayList();
    void FillTestFunctionList(bool german);
    void ShowGeneralPage();
    void ShowChannelPage(int channel);
    void SetBoostEnabled(int setup);
    int CurrentChannel() const;
    int CurrentSetup() const;
};

extern TEditForm* EditForm;
