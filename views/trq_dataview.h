#pragma once
#include <QDialog>

// The device data window: designation, software version, manufacturing date, serial number.
class TDataForm : public QDialog {
    Q_OBJECT
public:
    explicit TDataForm(QWidget* parent = nullptr);
};

extern TDataForm* DataForm;
