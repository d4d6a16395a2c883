#pragma once
#include <QDialog>
#include <QString>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class TCGauge;
class TShape;
class TUpDown;

// The online overview: every channel of the connected device live, as a
// list of all channels or as the detail of one. It has no timer and sends
// nothing: the main window's paint chain calls FormPaint after every poll
// reply while the channel poll cycle runs, and FormPaint touches only the
// controls whose value changed.
class TViewForm : public QDialog {
    Q_OBJECT
public:
    explicit TViewForm(QWidget* parent = nullptr);

    // Preparation before every opening, in this order.
    void ChannelSet(int channelCount);
    void LangSet();

    // Brings every shown value up to date with the device module.
    void FormPaint();
    // Switches to the detail of channel 1..8.
    void DetailSet(int channel);

    void UpDown1Click();
    void bt_OKClick();
    void bt_HelpClick();

    // --- components, named as in the form design --------------------------
    QGroupBox* gb_DevStatus;
    QLabel* lb_DevInp1;
    TShape* Shape26;
    QLabel* lb_AlarmOut;
    TShape* Shape27;
    QLabel* lb_Setup;
    QLineEdit* ed_Setup;
    QLabel* lb_Slave;
    QLineEdit* ed_Slave;

    QGroupBox* gb_ChnStatus;
    QWidget* ChannelPanel;
    QWidget* DetailPanel;
    QLabel* lb_ChnNr;
    QLabel* lb_View;
    QLabel* lb_Output;
    QLabel* StaticText1;
    QLabel* StaticText2;
    QLabel* lb_Sensor;
    QLabel* lb_Gain;

    QLabel* lb_ChnNrD;
    QLineEdit* ed_ChnNrD;
    TUpDown* UpDown1;
    QLabel* lb_ChnMode;
    QLineEdit* ed_ChnMode;
    QLabel* lb_Level;
    QLineEdit* ed_Level;
    QLabel* lb_Switch;
    QLineEdit* ed_Switch;
    QLabel* lb_Tx;
    QLineEdit* ed_Tx;
    QLabel* lb_Rx;
    QLineEdit* ed_Rx;
    QLabel* lb_SigQ;
    TCGauge* CGauge1;
    QLabel* lb_ViewD;
    TShape* Shape29;
    QLabel* lb_Out;
    TShape* Shape30;
    QLabel* lb_Control;
    TShape* Shape31;
    QLabel* lb_Alarm1;
    TShape* Shape32;
    QLabel* lb_Alarm2;
    TShape* Shape33;

    QGroupBox* gb_Pulse;
    QLabel* lb_PulsMode;
    QLineEdit* ed_PulsMode;
    QLabel* lb_Command;
    QLineEdit* ed_Command;
    QLabel* lb_Counter;
    QLineEdit* ed_Counter;

    QPushButton* bt_OK;
    QPushButton* bt_Help;

    // Per-channel controls, indexed by the 0-based row (channel - 1). The
    // lamps of a row: view, output, alarm 1, alarm 2.
    std::array<std::array<TShape*, 4>, 8> RowLamps{};
    std::array<QLabel*, 8> RowStatusLabels{};
    std::array<QLabel*, 8> RowNumberLabels{};
    std::array<TCGauge*, 8> RowGauges{};
    std::array<QPushButton*, 8> RowButtons{};

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void BuildDeviceStatus();
    void BuildChannelList();
    void BuildDetail();
    void BuildPulseControl();
    void PaintDeviceStatus();
    void PaintPulseControl();
    void PaintDetail();
    void PaintList();
    void SetDetailVisible(bool visible);

    QStackedLayout* channelPages_ = nullptr;
};

extern TViewForm* ViewForm;

// The overview's state between and during openings.
extern int ViewChannels;      // channel count given to ChannelSet
extern int ViewMode;          // 0 channel list, 1 channel detail
extern int DetailIndex;       // 0-based channel of the detail
extern QString ChannelStatusText;
extern QString OkText;
extern QString FailText;
