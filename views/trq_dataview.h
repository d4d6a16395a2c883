#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The device data window: designation, software version, manufacturing
// date and serial number of the connected device, as read when it opens.
class TDataForm : public QDialog {
    Q_OBJECT
public:
    explicit TDataForm(QWidget* parent = nullptr);

    // Texts for the current language and the four fields from the module.
    void LangSet();
    void bt_OKClick();
    void bt_HelpClick();

    QLabel* lb_DevNr;
    QLineEdit* ed_DevNr;
    QLabel* lb_SoftV;
    QLineEdit* ed_SoftV;
    QLabel* lb_ManDate;
    QLineEdit* ed_ManDate;
    QLabel* lb_SerNr;
    QLineEdit* ed_SerNr;
    QPushButton* bt_OK;
    QPushButton* bt_Help;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

extern TDataForm* DataForm;
