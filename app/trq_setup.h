#pragma once
#include <QDialog>

// The settings dialog: COM port, language and tooltips.
class TSetupForm : public QDialog {
    Q_OBJECT
public:
    explicit TSetupForm(QWidget* parent = nullptr);
};

extern TSetupForm* SetupForm;
