#pragma once
#include <QDialog>

// The setup editor window: the eight user setups and the device-wide values.
class TEditForm : public QDialog {
    Q_OBJECT
public:
    explicit TEditForm(QWidget* parent = nullptr);
};

extern TEditForm* EditForm;
