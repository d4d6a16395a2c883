#pragma once
#include <QDialog>

// The online overview: every channel live, as a list or in detail.
class TViewForm : public QDialog {
    Q_OBJECT
public:
    explicit TViewForm(QWidget* parent = nullptr);
};

extern TViewForm* ViewForm;
