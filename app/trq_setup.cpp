/*
 * Lets the user edit three values of ProgrammInfo in a small dialog of fixed size. The constructor
 * builds the controls once, without values. PreRun then loads the texts and current settings, so
 * it has to run before each exec of the reused dialog. OK copies the controls back into the record
 * and accepts; Cancel rejects and leaves the record as it was.
 */
#include "app/trq_setup.h"

#include "device/programm_info.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// Null until a dialog is created and assigned; the constructor does not set it.
TSetupForm* SetupForm = nullptr;

namespace {
constexpr int ClientWidth = 272;
constexpr int ClientHeight = 242;
constexpr int PortCount = 255;

// The texts of one language, held as UTF-8 bytes and decoded when PreRun sets them.
struct TSetupTexts {
    const char* title;
    const char* serialPort;
    const char* language;
    const char* other;
    const char* german;
    const char* english;
};

const TSetupTexts GermanTexts{"Einstellungen", "Serielle Schnittstelle", "Sprache", "Sonstiges", "Deutsch", "Englisch"};
const TSetupTexts EnglishTexts{"Preferences", "Serial Port", "Language", "Other", "German", "English"};

// The caption also decides the object name: "OK" gives ButtonOK and any other text ButtonCancel,
// so a third button would need its own case.
QPushButton* MakeButton(const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(name, parent);
    button->setObjectName(name == QLatin1String("OK") ? QStringLiteral("ButtonOK") : QStringLiteral("ButtonCancel"));
    // Enter chooses nothing by itself: only a click or Space on a button.
    button->setAutoDefault(false);
    return button;
}
} // namespace

TSetupForm::TSetupForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SetupForm"));
    // These flags replace the dialog's default ones. Closing by the title bar button rejects, just
    // as Cancel does.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth, ClientHeight);

    gb_Comport = new QGroupBox(this);
    gb_Comport->setObjectName(QStringLiteral("gb_Comport"));
    cb_Comport = new QComboBox(gb_Comport);
    cb_Comport->setObjectName(QStringLiteral("cb_Comport"));
    cb_Comport->setEditable(false);
    (new QVBoxLayout(gb_Comport))->addWidget(cb_Comport);

    rgSprache = new TRadioGroup(this);
    rgSprache->setObjectName(QStringLiteral("rgSprache"));
    // Both items in one row: the dialog's height holds no more.
    rgSprache->SetColumns(2);
    // These texts only create the two items; PreRun overwrites them by index in the current
    // language, so both must exist before it runs.
    rgSprache->SetItems({QStringLiteral("Deutsch"), QStringLiteral("Englisch")});

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    cbTooltips = new QCheckBox(QStringLiteral("Tooltips"), GroupBox1);
    cbTooltips->setObjectName(QStringLiteral("cbTooltips"));
    (new QVBoxLayout(GroupBox1))->addWidget(cbTooltips);

    ButtonOK = MakeButton(QStringLiteral("OK"), this);
    ButtonCancel = MakeButton(QStringLiteral("Cancel"), this);
    connect(ButtonOK, &QPushButton::clicked, this, &TSetupForm::ButtonOKClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TSetupForm::ButtonCancelClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(gb_Comport);
    layout->addWidget(rgSprache);
    layout->addWidget(GroupBox1);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

void TSetupForm::PreRun()
{
    // Without this, a second showing would append the ports again and the list would hold 510
    // entries.
    cb_Comport->clear();
    for (int port = 1; port <= PortCount; ++port)
        cb_Comport->addItem(QStringLiteral("COM%1").arg(port));

    // Only 0 selects German; any other value shows the English texts.
    const TSetupTexts& t = ProgrammInfo.Language == 0 ? GermanTexts : EnglishTexts;
    setWindowTitle(QString::fromUtf8(t.title));
    gb_Comport->setTitle(QString::fromUtf8(t.serialPort));
    rgSprache->setTitle(QString::fromUtf8(t.language));
    GroupBox1->setTitle(QString::fromUtf8(t.other));
    rgSprache->SetItemText(0, QString::fromUtf8(t.german));
    rgSprache->SetItemText(1, QString::fromUtf8(t.english));

    rgSprache->SetItemIndex(ProgrammInfo.Language);
    // Ports count from 1 and list entries from 0: port 3 selects index 2, "COM3". A stored 0 gives
    // index -1, which selects nothing, and OK turns that back into 0.
    cb_Comport->setCurrentIndex(ProgrammInfo.Comport - 1);
    cbTooltips->setChecked(ProgrammInfo.Tooltips != 0);
    // The port of an open connection cannot change; it applies at the next connect.
    cb_Comport->setEnabled(ProgrammInfo.Connected == 0);
    update();
}

void TSetupForm::ButtonOKClick()
{
    ProgrammInfo.Language = rgSprache->ItemIndex();
    // Also runs while the list is disabled during a connection; the selection is then still the
    // one PreRun set, so the port keeps its value.
    ProgrammInfo.Comport = cb_Comport->currentIndex() + 1;
    ProgrammInfo.Tooltips = cbTooltips->isChecked() ? 1 : 0;
    accept();
}

void TSetupForm::ButtonCancelClick() { reject(); }
