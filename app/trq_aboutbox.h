#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// The about box: logo, version line and the publisher's lines.
class TAboutBox1 : public QDialog {
    Q_OBJECT
public:
    // Takes the version line from the program-wide record, which the main
    // window has filled before.
    explicit TAboutBox1(QWidget* parent = nullptr);

    void FormShow();
    void ButtonOKClick();

    // --- components, named as in the form design ------------------------
    QWidget* Image1; // the logo
    QLabel* Label1;  // the version line
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Image2; // the program icon
    QPushButton* ButtonOK;

protected:
    void showEvent(QShowEvent* event) override;
};

extern TAboutBox1* AboutBox1;
