/*
 * Builds a fixed-size about dialog whose widgets and layouts are all created once, in the
 * constructor. The window title is the exception: it is chosen from the current language each time
 * the dialog is shown. Qt's parent ownership frees the widgets together with the dialog.
 */
#include "app/trq_aboutbox.h"

#include "device/programm_info.h"
#include "resources/logo.h"
#include "resources/program_icon.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Stays null until it is assigned; the constructor does not do so.
TAboutBox1* AboutBox1 = nullptr;

namespace {
constexpr int ClientWidth = 302;
// Less the logo's 153 pixels, this leaves 140 for the labels, the button and the layout's margins
// and spacing.
constexpr int ClientHeight = 293;
constexpr int LogoWidth = 257;
constexpr int LogoHeight = 153;

// The parent owns the returned label, so callers must not delete it.
QLabel* MakeLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}
} // namespace

TAboutBox1::TAboutBox1(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox1"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth, ClientHeight);

    Image1 = new TLogoImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(LogoWidth, LogoHeight);

    Label1 = MakeLabel("Label1", ProgrammInfo.ProgramVersion, this);
    // The font is copied, changed and set back, so family and size stay as they were.
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = MakeLabel("Label2", QStringLiteral("Software für NVX-Multiplexer."), this);
    Label3 = MakeLabel("Label3", QStringLiteral("Updates erhalten Sie bei Ihrem Lieferanten."), this);
    Label4 = MakeLabel("Label4", QStringLiteral("Support und Fehlerberichte: bitte an Ihren Lieferanten."), this);
    // The dialog cannot grow, so long lines have to wrap.
    for (QLabel* line : {Label2, Label3, Label4})
        line->setWordWrap(true);

    Image2 = MakeLabel("Image2", QString(), this);
    Image2->setPixmap(ProgramIcon(32));
    Image2->setFixedSize(32, 32);

    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    connect(ButtonOK, &QPushButton::clicked, this, &TAboutBox1::ButtonOKClick);

    auto* publisher = new QGridLayout;
    publisher->addWidget(Label2, 0, 0);
    publisher->addWidget(Label3, 1, 0);
    publisher->addWidget(Label4, 2, 0);
    // Spans all three text rows in the second column, which centres the icon vertically beside
    // them.
    publisher->addWidget(Image2, 0, 1, 3, 1, Qt::AlignRight | Qt::AlignVCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Image1, 0, Qt::AlignHCenter);
    layout->addWidget(Label1);
    layout->addLayout(publisher);
    // Takes up the spare height and so keeps the button at the bottom.
    layout->addStretch(1);
    layout->addWidget(ButtonOK, 0, Qt::AlignHCenter);
}

void TAboutBox1::showEvent(QShowEvent* event)
{
    // Set before the base class handles the event, so a language changed since the last showing is
    // picked up.
    FormShow();
    QDialog::showEvent(event);
}

void TAboutBox1::FormShow()
{
    // Language 0 selects the German title, any other value the English one.
    setWindowTitle(ProgrammInfo.Language == 0 ? QStringLiteral("Info über ZazERA") : QStringLiteral("About ZazERA"));
}

void TAboutBox1::ButtonOKClick() { accept(); }
