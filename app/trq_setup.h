#pragma once
#include "platform/widgets/radio_group.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

// The settings dialog: COM port, language and tooltips. It edits Comport,
// Language and Tooltips of the program-wide record, on OK only; the INI
// file keeps them when the program ends.
class TSetupForm : public QDialog {
    Q_OBJECT
public:
    explicit TSetupForm(QWidget* parent = nullptr);

    // Fills and presets the dialog from the program-wide record; called
    // before every showing.
    void PreRun();
    void ButtonOKClick();
    void ButtonCancelClick();

    // --- components, named as in the form design ------------------------
    QGroupBox* gb_Comport;
    QComboBox* cb_Comport;
    TRadioGroup* rgSprache; // item 0 German, 1 English
    QGroupBox* GroupBox1;
    QCheckBox* cbTooltips;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancel;
};

extern TSetupForm* SetupForm;
