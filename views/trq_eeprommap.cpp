#include "views/trq_eeprommap.h"

#include "device/trqmodule.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TEepromForm* EepromForm = nullptr;

namespace {

struct TEepromSectionEntry {
    int address;
    const char* heading;
};

// Headings of the image's regions, each before the line of its first address.
constexpr TEepromSectionEntry EepromSection[] = {
    {0, "*** Allg. Parametersatz"},
    {30, "*** Spez. Parametersatz Auto 1"},
    {46, "*** Auto 2"},
    {62, "*** Auto 3"},
    {78, "*** Auto 4"},
    {94, "*** Auto 5"},
    {110, "*** Auto 6"},
    {126, "*** Auto 7"},
    {142, "*** Auto 8"},
    {158, "*** Spez. Parametersatz Man 1"},
    {174, "*** Man 2"},
    {190, "*** Man 3"},
    {206, "*** Man 4"}, // 222 and 223 belong to no set and stay under this one
    {224, "*** Stammdaten"},
    {268, "*** Fertigungsdaten"},
    {291, "*** User Setup 0"},
    {316, "*** User Setup 1"},
    {341, "*** User Setup 2"},
    {366, "*** User Setup 3"},
    {391, "*** User Setup 4"},
    {416, "*** User Setup 5"},
    {441, "*** User Setup 6"},
    {466, "*** User Setup 7"},
    {491, "*** Weitere User Daten"},
    {500, "*** Rest"},
};

constexpr int SectionCount = sizeof EepromSection / sizeof EepromSection[0];
constexpr int LineCount = EepromLayout::Size + SectionCount;

// Courier New where it is installed, otherwise the system's fixed-pitch font:
// the columns of the list only line up in a monospace face.
QFont MapFont()
{
    QFont font(QStringLiteral("Courier New"), 8);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // Measured rather than asked: font back-ends do not all report the pitch.
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(QLatin1Char('i')) != metrics.horizontalAdvance(QLatin1Char('W'))) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSize(8);
    }
    return font;
}

} // namespace

TEepromForm::TEepromForm(QWidget* owner)
    : QWidget(owner, Qt::Window)
    , Memo1(new QPlainTextEdit(this))
    , ButtonClose(new QPushButton(QStringLiteral("Schließen"), this))
    , ButtonAkt(new QPushButton(QStringLiteral("Aktualisieren"), this))
{
    setWindowTitle(QStringLiteral("EEPROM Map"));
    resize(269, 340);

    Memo1->setFont(MapFont());
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonClose);
    buttons->addWidget(ButtonAkt);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons);

    connect(ButtonClose, &QPushButton::clicked, this, &TEepromForm::ButtonCloseClick);
    connect(ButtonAkt, &QPushButton::clicked, this, &TEepromForm::ButtonAktClick);
}

void TEepromForm::MapUpdate()
{
    MapFill();
}

void TEepromForm::MapFill()
{
    PendingLines.clear();
    PendingLines.reserve(LineCount);
    int section = 0;
    for (int address = 0; address < EepromLayout::Size; ++address) {
        if (section < SectionCount && EepromSection[section].address == address)
            PendingLines.append(QString::fromUtf8(EepromSection[section++].heading));
        LineAdd(address);
    }
    Memo1->setPlainText(PendingLines.join(QLatin1Char('\n')));
    PendingLines.clear();
}

void TEepromForm::LineAdd(int address)
{
    PendingLines.append(QStringLiteral("Adr. %1 Inh. %2")
                            .arg(address)
                            .arg(static_cast<unsigned>(Module->Eeprom[address])));
}

void TEepromForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the program's own show counts; a window restored by the window
    // system keeps the list it had.
    if (!event->spontaneous())
        FormShow();
}

void TEepromForm::FormShow()
{
    MapFill();
}

void TEepromForm::ButtonCloseClick()
{
    close();
}

void TEepromForm::ButtonAktClick()
{
    MapFill();
}
