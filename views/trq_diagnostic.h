#pragma once
#include <QDialog>

// The diagnostic window: one selected channel in detail while the device is in diagnostic mode.
class TDiagForm : public QDialog {
    Q_OBJECT
public:
    explicit TDiagForm(QWidget* parent = nullptr);
    // The channel the window shows (0-based).
    int ChannelGet() const { return channel_; }

private:
    int channel_ = 0;
};

extern TDiagForm* DiagForm;
