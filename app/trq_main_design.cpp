// The main window's form design: its panels, pictures, lamps, buttons,
// status bar and menus, built once by the constructor.
#include "app/trq_main.h"

#include "app/lamp_layout.h"
#include "platform/widgets/shape.h"
#include "resources/device_pictures.h"
#include "resources/logo.h"

#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {
constexpr int PictureWidth = 400;
constexpr int PictureHeight = 350;
constexpr int MemoHeight = 150;
// The fourth status panel has no entry here: it gets no fixed width and takes the space that is
// left.
constexpr int StatusPanelWidths[3] = {115, 80, 80};
} // namespace

// Has to run before BuildButtons, which puts Panel1 into the window's column, and before
// CreateLedShapes, which makes its shapes children of Panel1.
void TMainForm::BuildPictureArea(QWidget* central)
{
    Panel1 = new QWidget(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedSize(PictureWidth, PictureHeight);
    Panel1->setAutoFillBackground(true);
    QPalette palette = Panel1->palette();
    // The colour goes into the Window role because that is the one the automatic background fill
    // paints with.
    palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
    Panel1->setPalette(palette);

    // Created before the device pictures, so it lies at the bottom of the stack: siblings made
    // later are drawn over it.
    Image9 = new TLogoImage(Panel1);
    Image9->setObjectName(QStringLiteral("Image9"));
    Image9->setGeometry(0, 0, PictureWidth, PictureHeight);

    // Addresses of the fields, not their values, so that the loop can store each new label in its
    // own field: model 1 goes through images[0] into Image1, model 5 through images[4] into
    // Image5.
    QLabel** images[] = {&Image1, &Image2, &Image3, &Image4, &Image5};
    for (int model = 1; model <= 5; ++model) {
        QLabel* image = new QLabel(Panel1);
        image->setObjectName(QStringLiteral("Image%1").arg(model));
        image->setPixmap(QPixmap::fromImage(DevicePicture(model)));
        // An explicit hide keeps the label hidden when the panel is shown later, so the window
        // opens with the logo as its only picture.
        image->hide();
        *images[model - 1] = image;
    }
}

// Besides the buttons, this creates the memo and the column that stacks all three areas. Panel1
// must already exist by then.
void TMainForm::BuildButtons(QWidget* central)
{
    Panel2 = new QWidget(central);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* grid = new QGridLayout(Panel2);
    // Reads Panel2 through this at each call, so the panel has to be assigned before the first
    // button is made. The captions are not set here.
    auto makeButton = [this](const char* name, int row, int column, QGridLayout* layout) {
        auto* button = new QPushButton(Panel2);
        button->setObjectName(QString::fromLatin1(name));
        // The main window sees every event of the button before the button does, and its
        // eventFilter can hold one back.
        button->installEventFilter(this);
        layout->addWidget(button, row, column);
        return button;
    };
    bt_Connect = makeButton("bt_Connect", 0, 0, grid);
    bt_Editor = makeButton("bt_Editor", 0, 1, grid);
    bt_Dataview = makeButton("bt_Dataview", 0, 2, grid);
    bt_Ende = makeButton("bt_Ende", 1, 0, grid);
    bt_Overview = makeButton("bt_Overview", 1, 1, grid);
    bt_Diagnostic = makeButton("bt_Diagnostic", 1, 2, grid);
    EnableFunctionButtons(false);
    connect(bt_Connect, &QPushButton::clicked, this, &TMainForm::bt_ConnectClick);
    connect(bt_Ende, &QPushButton::clicked, this, &TMainForm::bt_EndeClick);
    connect(bt_Editor, &QPushButton::clicked, this, &TMainForm::bt_EditorClick);
    connect(bt_Overview, &QPushButton::clicked, this, &TMainForm::bt_OverviewClick);
    connect(bt_Dataview, &QPushButton::clicked, this, &TMainForm::bt_DataviewClick);
    connect(bt_Diagnostic, &QPushButton::clicked, this, &TMainForm::bt_DiagnosticClick);

    Memo1 = new QPlainTextEdit(central);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFixedHeight(MemoHeight);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Panel1);
    // Panel2 alone has a stretch, so it takes the height that the fixed 350 of Panel1 and 150 of
    // the memo leave. In a column 600 high that is 100.
    column->addWidget(Panel2, 1);
    column->addWidget(Memo1);
}

// The panel stays out of the column layout and is placed by hand over the pictures, so showing or
// hiding it moves nothing else.
void TMainForm::BuildWaitPanel(QWidget* central)
{
    waitPanel = new QFrame(central);
    waitPanel->setObjectName(QStringLiteral("waitPanel"));
    // The field's declared type does not offer setFrameStyle; the cast holds because a QFrame was
    // assigned just above.
    static_cast<QFrame*>(waitPanel)->setFrameStyle(QFrame::Panel | QFrame::Raised);
    waitPanel->setAutoFillBackground(true);
    // Centred in the 400 by 350 picture area: 60 + 280 + 60 = 400 across and 135 + 80 + 135 = 350
    // down. A change to the picture size needs new numbers here.
    waitPanel->setGeometry(60, 135, 280, 80);
    auto* layout = new QVBoxLayout(waitPanel);
    lblWait = new QLabel(QStringLiteral("Reading Data. Please wait..."), waitPanel);
    lblWait->setObjectName(QStringLiteral("lblWait"));
    QFont bold = lblWait->font();
    bold.setBold(true);
    lblWait->setFont(bold);
    lblWait->setAlignment(Qt::AlignCenter);
    pbWait = new QProgressBar(waitPanel);
    pbWait->setObjectName(QStringLiteral("pbWait"));
    pbWait->setRange(0, 100);
    pbWait->setValue(0);
    layout->addWidget(lblWait);
    layout->addWidget(pbWait);
    waitPanel->hide();
    // Puts the panel above the children that central has at this moment. A sibling created
    // afterwards would cover it, so this belongs after the picture area and the buttons.
    waitPanel->raise();
}

void TMainForm::BuildStatusBar()
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    for (int i = 0; i < 4; ++i) {
        auto* panel = new QLabel(StatusBar1);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (i < 3)
            panel->setFixedWidth(StatusPanelWidths[i]);
        // The first three keep their fixed widths with stretch 0; the last one, with stretch 1,
        // grows with the bar. Widgets added this way are covered while the status bar shows a
        // temporary message.
        StatusBar1->addWidget(panel, i < 3 ? 0 : 1);
        StatusPanels[i] = panel;
    }
    setStatusBar(StatusBar1);
}

void TMainForm::BuildMenus()
{
    // Each item carries the name of the form design; none has a shortcut.
    auto named = [](QAction* action, const char* name) {
        // Handing the action back lets the naming wrap addAction while the result can still be
        // stored in a field.
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    QMenuBar* bar = menuBar();
    Datei1 = bar->addMenu(QStringLiteral("&Datei"));
    Datei1->setObjectName(QStringLiteral("Datei1"));
    Oeffnen1 = named(Datei1->addAction(QStringLiteral("Ö&ffnen...")), "Oeffnen1");
    Speichern1 = named(Datei1->addAction(QStringLiteral("&Speichern")), "Speichern1");
    Speichernunter1 = named(Datei1->addAction(QStringLiteral("Speichern &unter...")), "Speichernunter1");
    // Open, Save and Save as stay greyed for the whole run and do nothing.
    for (QAction* unused : {Oeffnen1, Speichern1, Speichernunter1})
        unused->setEnabled(false);
    // A separator is an action too, so it can carry an object name like the other items.
    named(Datei1->addSeparator(), "N1");
    Einstellungen1 = named(Datei1->addAction(QStringLiteral("&Einstellungen..."), this, &TMainForm::Einstellungen1Click),
                           "Einstellungen1");
    named(Datei1->addSeparator(), "N2");
    // Shares its slot with the bt_Ende button, so both ways out run the same code.
    Beenden1 = named(Datei1->addAction(QStringLiteral("&Beenden"), this, &TMainForm::bt_EndeClick), "Beenden1");

    Debug1 = bar->addMenu(QStringLiteral("&Debug"));
    Debug1->setObjectName(QStringLiteral("Debug1"));
    named(Debug1->addAction(QStringLiteral("2-Kanal"), this, &TMainForm::N2Kanal1Click), "N2Kanal1");
    named(Debug1->addAction(QStringLiteral("4-Kanal"), this, &TMainForm::N4Kanal1Click), "N4Kanal1");
    named(Debug1->addAction(QStringLiteral("6-Kanal"), this, &TMainForm::N6Kanal1Click), "N6Kanal1");
    named(Debug1->addAction(QStringLiteral("8-Kanal"), this, &TMainForm::N8Kanal1Click), "N8Kanal2");
    named(Debug1->addAction(QStringLiteral("Leer"), this, &TMainForm::Leer1Click), "Leer1");
    named(Debug1->addSeparator(), "N4");
    named(Debug1->addAction(QStringLiteral("Eeprom-Map"), this, &TMainForm::EepromMap1Click), "EepromMap1");
    Monitor1 = named(Debug1->addAction(QStringLiteral("Monitor"), this, &TMainForm::Monitor1Click), "Monitor1");
    named(Debug1->addSeparator(), "N5");
    named(Debug1->addAction(QStringLiteral("Refresh"), this, &TMainForm::Refresh1Click), "Refresh1");
    named(Debug1->addSeparator(), "N3");
    for (int level = 1; level <= 4; ++level) {
        // The lambda copies level, since the loop variable is gone by the time of a click. The
        // click first toggles the checkable item, then SetDebugLevel sets all four marks, so
        // choosing the level already active leaves it checked.
        QAction* item = Debug1->addAction(QStringLiteral("Debuglevel %1").arg(level), this,
                                          [this, level] { SetDebugLevel(level); });
        // The final 1 is appended separately because "%11" in the pattern would be read as place
        // marker 11. Level 1 becomes Debuglevel11 and level 4 becomes Debuglevel41.
        item->setObjectName(QStringLiteral("Debuglevel%1").arg(level) + QLatin1Char('1'));
        item->setCheckable(true);
        DebugLevelItems[level - 1] = item;
    }

    Hilfe1 = bar->addMenu(QStringLiteral("Hilfe"));
    Hilfe1->setObjectName(QStringLiteral("Hilfe1"));
    Hilfe2 = named(Hilfe1->addAction(QStringLiteral("Hilfe"), this, &TMainForm::Hilfe2Click), "Hilfe2");
    Info1 = named(Hilfe1->addAction(QStringLiteral("Info"), this, &TMainForm::Info1Click), "Info1");
}

// Needs the pictures in place, since raise only orders a shape among the siblings that exist. The
// shapes get size, form and colour here but no position, and they start hidden.
void TMainForm::CreateLedShapes()
{
    // From the last index down, each raised above the ones before it: every
    // lamp lies above its frame and all shapes above the pictures.
    for (int i = ShapeCount - 1; i >= 0; --i) {
        auto* shape = new TShape(Panel1);
        shape->setObjectName(QStringLiteral("LedShape%1").arg(i));
        shape->SetBrushColor(LampColor::White);
        // Indexes below LampCount are the round lamps, the rest up to ShapeCount the rectangular
        // frames. Code that uses LedShapes depends on this split.
        const bool lamp = i < LampCount;
        shape->SetShape(lamp ? stCircle : stRectangle);
        shape->setFixedSize(lamp ? LampSize : FrameSize, lamp ? LampSize : FrameSize);
        shape->raise();
        shape->hide();
        LedShapes[i] = shape;
    }
}

QList<QWidget*> TMainForm::Pictures() const
{
    // The order matters to anyone who indexes the list: 0 is the logo, and 1 to 5 are the device
    // pictures of the same number.
    return {Image9, Image1, Image2, Image3, Image4, Image5};
}
