#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TCGauge;
class TUpDown;

// The diagnostic window: one selected channel in detail while the device
// is in diagnostic mode. It has no timer: the main window's paint chain
// calls FormPaint after the poll replies that concern the selected channel,
// and FormPaint touches only what changed. Changing the channel tells the
// device which channel to diagnose. Every way of closing it (OK, the close
// box, the time-out recovery's close) goes through the close query, which
// warns that the device returns to normal operation.
class TDiagForm : public QDialog {
    Q_OBJECT
public:
    explicit TDiagForm(QWidget* parent = nullptr);

    void ChannelSet(int channelCount);
    void LangSet(int language);
    // The selected channel (0-based).
    int ChannelGet() const;

    void FormPaint();
    void ed_ChnNrDChange();
    void FormResize();
    void FormCloseQuery(bool& canClose);
    void bt_OKClick();
    void bt_HelpClick();

    TCGauge* DiagCGauge;
    QLabel* lb_SigQ;
    QWidget* Panel1;
    QLabel* lb_Tx;
    QLineEdit* ed_Tx;
    QLabel* lb_Rx;
    QLineEdit* ed_Rx;
    QLabel* lb_Analog;
    QLineEdit* ed_Analog;
    QLabel* lb_ChnNr;
    QLineEdit* ed_ChnNrD;
    TUpDown* UpDown1;
    QPushButton* bt_OK;
    QPushButton* bt_Help;

signals:
    // After every refresh of the shown values.
    void Painted();

public slots:
    // The one way out of the window: the close query, then the close.
    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AnchorControls();
    void SendSelectedChannel();

    bool changeRunning_ = false;
};

extern TDiagForm* DiagForm;
