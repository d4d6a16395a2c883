#pragma once
#include <QStringList>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class QShowEvent;

// Debug window listing the device module's EEPROM image byte by byte, one
// line per address, with a heading where each region of the image begins.
// It only reads the image; the list is a picture of the last refill.
class TEepromForm : public QWidget {
    Q_OBJECT
public:
    explicit TEepromForm(QWidget* owner = nullptr);

    // Refills the list from the image, whether or not the window is shown.
    void MapUpdate();
    void MapFill();

    QPlainTextEdit* Memo1;
    QPushButton* ButtonClose;
    QPushButton* ButtonAkt;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void ButtonCloseClick();
    void ButtonAktClick();
    // Appends the address line of one address to the list being built.
    void LineAdd(int address);

    // The refill collects its lines here and hands them to the memo in one go,
    // so the memo lays out once instead of once per line.
    QStringList PendingLines;
};

// The one EEPROM map window; set by whoever creates it.
extern TEepromForm* EepromForm;
