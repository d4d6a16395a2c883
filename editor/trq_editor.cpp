// The setup editor window: its design, the per-opening preparation, the
// page list and the setup selection.
#include "editor/trq_editor.h"

#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "editor/access_code.h"
#include "editor/editor_state.h"
#include "platform/widgets/drop_down_lines.h"
#include "platform/widgets/help_system.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/shape.h"
#include "shell/help_contexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

TEditForm* EditForm = nullptr;

namespace {

// Tops of a lever inside the DIP-switch picture. A slot runs from 40 to 73 and a lever is 17 high,
// so it fills 43 to 60 when up and 53 to 70 when down, three pixels clear of the slot's edge
// either way.
constexpr int LeverUpTop = 43;
constexpr int LeverDownTop = 53;
constexpr int PageWidth = 470;
constexpr int PageHeight = 390;

QLabel* WhiteBoldText(const QString& text, QWidget* parent, int left, int top)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: white; background: black;"));
    label->adjustSize();
    label->move(left, top);
    return label;
}

// The box whose drop-down list this window is, while the list is open (a
// window of its own); none for any other window.
const QComboBox* DropDownOwner(const QWidget* window)
{
    // Qt shows the list in a popup window whose parent is the box. A popup with another parent,
    // such as a menu, gives null through the cast.
    return window->windowType() == Qt::Popup ? qobject_cast<const QComboBox*>(window->parentWidget()) : nullptr;
}

// Whether the widget lies in the window, an open drop-down list of one of
// its boxes included.
bool IsPartOf(const QWidget* widget, const QWidget* window)
{
    const QComboBox* box = DropDownOwner(widget->window());
    return (box ? box->window() : widget->window()) == window;
}

// Where a key press starts: while a drop-down list is open the window
// system hands every key to the list's focus widget; else to the window's.
const QWidget* KeyStart(const QWidget* window)
{
    if (const QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    const QWidget* focus = QApplication::focusWidget();
    // Without a focus widget Qt sends a key to the window itself, hence the fallback.
    return focus && focus->window() == window ? focus : window;
}

TShape* Rectangle(QWidget* parent, int left, int top, int width, int height, TColor colour)
{
    auto* shape = new TShape(parent);
    shape->SetShape(stRectangle);
    shape->SetBrushColor(colour);
    shape->setGeometry(left, top, width, height);
    return shape;
}

} // namespace

// Creates the controls and their connections but leaves texts, value lists and values to LangSet,
// which has to run before the window is shown. The Build methods come first because the layouts
// and ConnectHandlers use the pointers they set.
TEditForm::TEditForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EditForm"));
    setProperty(HelpContextProperty, HelpContext::Editor);
    // Modal for the main window alone: a list window opened beside the
    // editor stays usable.
    setWindowModality(Qt::WindowModal);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);

    auto* pages = new QWidget(this);
    auto* pageLayout = new QGridLayout(pages);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    BuildPageList();
    BuildGeneralPage(pages);
    BuildChannelPage(pages);
    BuildButtons();
    // Both pages share one place of a fixed size: the window does not
    // change its size from page to page.
    pages->setFixedSize(PageWidth, PageHeight);

    auto* side = new QVBoxLayout;
    side->addWidget(rgKanalAuswahl);
    auto* arrows = new QHBoxLayout;
    arrows->addWidget(btUp1);
    arrows->addWidget(btDown1);
    side->addLayout(arrows);
    side->addStretch(1);

    auto* top = new QHBoxLayout;
    top->addLayout(side);
    top->addWidget(pages, 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(top, 1);
    column->addWidget(buttonPanel);
    column->setSizeConstraint(QLayout::SetFixedSize);

    ConnectHandlers();

    // The position in the box is the setup number, which CurrentSetup relies on. Filling it runs
    // no handler, as the box is connected through activated.
    cb_Setup->clear();
    for (int s = 0; s < 8; ++s)
        cb_Setup->addItem(QStringLiteral("Setup ") + QString::number(s));
}

void TEditForm::BuildPageList()
{
    rgKanalAuswahl = new TRadioGroup(this);
    rgKanalAuswahl->setObjectName(QStringLiteral("rgKanalAuswahl"));
    rgKanalAuswahl->SetColumns(1);
    rgKanalAuswahl->setFixedWidth(130);
    btUp1 = new QToolButton(this);
    btUp1->setObjectName(QStringLiteral("btUp1"));
    btUp1->setArrowType(Qt::UpArrow);
    btDown1 = new QToolButton(this);
    btDown1->setObjectName(QStringLiteral("btDown1"));
    btDown1->setArrowType(Qt::DownArrow);
}

void TEditForm::BuildGeneralPage(QWidget* pages)
{
    GeneralPanel = new QWidget(pages);
    GeneralPanel->setObjectName(QStringLiteral("GeneralPanel"));
    // The cast needs the grid layout the constructor gave pages beforehand. Both pages go into
    // cell 0,0, so hiding one and showing the other swaps them in place.
    static_cast<QGridLayout*>(pages->layout())->addWidget(GeneralPanel, 0, 0);
    auto* layout = new QVBoxLayout(GeneralPanel);
    layout->setContentsMargins(0, 0, 0, 0);

    gb_SetupSettings = new QGroupBox(GeneralPanel);
    gb_SetupSettings->setObjectName(QStringLiteral("gb_SetupSettings"));
    gb_SetupSettings->setFixedSize(320, 150);
    Label1 = new QLabel(gb_SetupSettings);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 18, 190, 16);
    cb_Setup = new QComboBox(gb_SetupSettings);
    cb_Setup->setObjectName(QStringLiteral("cb_Setup"));
    cb_Setup->setGeometry(8, 34, 150, 24);
    SetDropDownLines(cb_Setup, 6);
    cb_Protect = new QCheckBox(gb_SetupSettings);
    cb_Protect->setObjectName(QStringLiteral("cb_Protect"));
    cb_Protect->setGeometry(8, 64, 195, 20);
    lb_TestFunc = new QLabel(gb_SetupSettings);
    lb_TestFunc->setObjectName(QStringLiteral("lb_TestFunc"));
    lb_TestFunc->setGeometry(8, 96, 190, 16);
    cb_TestFunc = new QComboBox(gb_SetupSettings);
    cb_TestFunc->setObjectName(QStringLiteral("cb_TestFunc"));
    cb_TestFunc->setGeometry(8, 112, 190, 24);
    BuildDipSwitch(gb_SetupSettings);
    layout->addWidget(gb_SetupSettings);

    gb_DeviceSettings = new QGroupBox(GeneralPanel);
    gb_DeviceSettings->setObjectName(QStringLiteral("gb_DeviceSettings"));
    auto* device = new QVBoxLayout(gb_DeviceSettings);
    lb_BoostLevel = new QLabel(gb_DeviceSettings);
    lb_BoostLevel->setObjectName(QStringLiteral("lb_BoostLevel"));
    cb_BoostLevel = new QComboBox(gb_DeviceSettings);
    cb_BoostLevel->setObjectName(QStringLiteral("cb_BoostLevel"));
    SetDropDownLines(cb_BoostLevel, 4);
    lb_Delay = new QLabel(gb_DeviceSettings);
    lb_Delay->setObjectName(QStringLiteral("lb_Delay"));
    cb_Delay = new QComboBox(gb_DeviceSettings);
    cb_Delay->setObjectName(QStringLiteral("cb_Delay"));
    for (QWidget* w : {static_cast<QWidget*>(lb_BoostLevel), static_cast<QWidget*>(cb_BoostLevel),
                       static_cast<QWidget*>(lb_Delay), static_cast<QWidget*>(cb_Delay)})
        device->addWidget(w);
    layout->addWidget(gb_DeviceSettings);
    layout->addStretch(1);
}

// Draws four slots 20 pixels apart, at 216, 236, 256 and 276. Each lever starts 4 pixels further
// right and is 9 wide, which centres it in the 17 pixels of its slot. A slot is made before its
// lever, so that the lever is drawn on top.
void TEditForm::BuildDipSwitch(QWidget* box)
{
    Rectangle(box, 208, 16, 97, 81, clBlack)->setObjectName(QStringLiteral("Shape1"));
    const char* slotNames[] = {"Shape2", "Shape4", "Shape5", "Shape6"};
    for (int i = 0; i < 4; ++i) {
        // The slot's silver outline around its grey face.
        TShape* outline = Rectangle(box, 216 + 20 * i, 40, 17, 33, clSilver);
        DipSlots[i] = Rectangle(outline, 1, 1, 15, 31, clGray);
        outline->setObjectName(QString::fromLatin1(slotNames[i]));
        // Levers are children of the box, not of the slot, because LeverUpTop and LeverDownTop are
        // measured from the box. They start down, which is the picture of setup 0.
        DipLevers[i] = Rectangle(box, 220 + 20 * i, LeverDownTop, 9, 17, clWhite);
        DipLevers[i]->setObjectName(QStringLiteral("Shape%1").arg(11 + i));
        WhiteBoldText(QString::number(i + 1), box, 221 + 20 * i, 78)
            ->setObjectName(QStringLiteral("StaticText%1").arg(i + 1));
    }
    WhiteBoldText(QStringLiteral("ON"), box, 216, 21)->setObjectName(QStringLiteral("StaticText5"));
}

void TEditForm::BuildChannelPage(QWidget* pages)
{
    EditorPanel = new QWidget(pages);
    EditorPanel->setObjectName(QStringLiteral("EditorPanel"));
    static_cast<QGridLayout*>(pages->layout())->addWidget(EditorPanel, 0, 0);
    auto* layout = new QVBoxLayout(EditorPanel);
    layout->setContentsMargins(0, 0, 0, 0);

    rg_ChannelMode = new TRadioGroup(EditorPanel);
    rg_ChannelMode->setObjectName(QStringLiteral("rg_ChannelMode"));
    rg_ChannelMode->SetColumns(3);
    rg_ChannelMode->SetItems({QString(), QString(), QString()});
    rg_SwitchMode = new TRadioGroup(EditorPanel);
    rg_SwitchMode->setObjectName(QStringLiteral("rg_SwitchMode"));
    rg_SwitchMode->SetColumns(2);
    rg_SwitchMode->SetItems({QString(), QString()});

    gb_Level = new QGroupBox(EditorPanel);
    gb_Level->setObjectName(QStringLiteral("gb_Level"));
    cb_Level = new QComboBox(gb_Level);
    cb_Level->setObjectName(QStringLiteral("cb_Level"));
    (new QVBoxLayout(gb_Level))->addWidget(cb_Level);

    gb_Boost = new QGroupBox(EditorPanel);
    gb_Boost->setObjectName(QStringLiteral("gb_Boost"));
    cb_Boost = new QCheckBox(gb_Boost);
    cb_Boost->setObjectName(QStringLiteral("cb_Boost"));
    (new QVBoxLayout(gb_Boost))->addWidget(cb_Boost);

    gb_ManualGain = new QGroupBox(EditorPanel);
    gb_ManualGain->setObjectName(QStringLiteral("gb_ManualGain"));
    auto* gain = new QGridLayout(gb_ManualGain);
    GainBar = new QScrollBar(Qt::Horizontal, gb_ManualGain);
    GainBar->setObjectName(QStringLiteral("GainBar"));
    GainBar->setRange(0, 100);
    GainBar->setPageStep(10);
    lb_low = new QLabel(gb_ManualGain);
    lb_low->setObjectName(QStringLiteral("lb_low"));
    lb_hi = new QLabel(gb_ManualGain);
    lb_hi->setObjectName(QStringLiteral("lb_hi"));
    lb_hi->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ed_Gain = new QLineEdit(gb_ManualGain);
    ed_Gain->setObjectName(QStringLiteral("ed_Gain"));
    ed_Gain->setReadOnly(true);
    ed_Gain->setMaxLength(4);
    ed_Gain->setFixedWidth(48);
    ed_Gain->setAlignment(Qt::AlignRight);
    QFont bold = ed_Gain->font();
    bold.setBold(true);
    ed_Gain->setFont(bold);
    gain->addWidget(GainBar, 0, 0, 1, 2);
    gain->addWidget(ed_Gain, 0, 2);
    gain->addWidget(lb_low, 1, 0);
    gain->addWidget(lb_hi, 1, 1);

    cb_apply = new QCheckBox(EditorPanel);
    cb_apply->setObjectName(QStringLiteral("cb_apply"));

    for (QWidget* w : {static_cast<QWidget*>(rg_ChannelMode), static_cast<QWidget*>(rg_SwitchMode),
                       static_cast<QWidget*>(gb_Level), static_cast<QWidget*>(gb_Boost),
                       static_cast<QWidget*>(gb_ManualGain), static_cast<QWidget*>(cb_apply)})
        layout->addWidget(w);
    layout->addStretch(1);
}

void TEditForm::BuildButtons()
{
    buttonPanel = new QFrame(this);
    buttonPanel->setObjectName(QStringLiteral("buttonPanel"));
    static_cast<QFrame*>(buttonPanel)->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* row = new QHBoxLayout(buttonPanel);
    auto makeButton = [this, row](const char* name) {
        auto* button = new QPushButton(buttonPanel);
        button->setObjectName(QString::fromLatin1(name));
        // Enter must not press a button the user did not choose.
        button->setAutoDefault(false);
        button->setDefault(false);
        row->addWidget(button);
        return button;
    };
    bt_OK = makeButton("bt_OK");
    bt_Cancel = makeButton("bt_Cancel");
    bt_Reset = makeButton("bt_Reset");
    bt_LdFile = makeButton("bt_LdFile");
    bt_SvFile = makeButton("bt_SvFile");
    bt_Report = makeButton("bt_Report");
    bt_Help = makeButton("bt_Help");
    bt_Help->setEnabled(false);
}

void TEditForm::ConnectHandlers()
{
    // Program changes of radio groups, check boxes and the scroll bar run
    // their handlers like a user's change; those of combo boxes run nothing,
    // hence `activated` for them.
    connect(rgKanalAuswahl, &TRadioGroup::Click, this, &TEditForm::rgKanalAuswahlClick);
    connect(btUp1, &QToolButton::clicked, this, &TEditForm::btUp1Click);
    connect(btDown1, &QToolButton::clicked, this, &TEditForm::btDown1Click);
    connect(cb_Setup, &QComboBox::activated, this, &TEditForm::cb_SetupChange);
    connect(cb_TestFunc, &QComboBox::activated, this, &TEditForm::cb_TestFuncChange);
    connect(cb_BoostLevel, &QComboBox::activated, this, &TEditForm::cb_BoostLevelChange);
    connect(cb_Delay, &QComboBox::activated, this, &TEditForm::cb_DelayChange);
    connect(rg_ChannelMode, &TRadioGroup::Click, this, &TEditForm::rg_ChannelModeClick);
    connect(rg_SwitchMode, &TRadioGroup::Click, this, &TEditForm::rg_SwitchModeClick);
    connect(cb_Level, &QComboBox::activated, this, &TEditForm::cb_LevelChange);
    connect(cb_Boost, &QCheckBox::toggled, this, &TEditForm::cb_BoostClick);
    connect(GainBar, &QScrollBar::valueChanged, this, &TEditForm::GainBarChange);
    connect(bt_OK, &QPushButton::clicked, this, &TEditForm::bt_OKClick);
    connect(bt_Cancel, &QPushButton::clicked, this, &TEditForm::bt_CancelClick);
    connect(bt_Reset, &QPushButton::clicked, this, &TEditForm::bt_ResetClick);
    connect(bt_SvFile, &QPushButton::clicked, this, &TEditForm::bt_SvFileClick);
    connect(bt_LdFile, &QPushButton::clicked, this, &TEditForm::bt_LdFileClick);
    connect(bt_Report, &QPushButton::clicked, this, &TEditForm::bt_ReportClick);
    connect(bt_Help, &QPushButton::clicked, this, &TEditForm::bt_HelpClick);
    // A program change of the box runs the handler too.
    connect(cb_Protect, &QCheckBox::toggled, this, &TEditForm::cb_ProtectClick);
}

// --- preparing an opening ------------------------------------------------------

void TEditForm::ChannelSet(int channelCount)
{
    // Module must be set here, as it is dereferenced; LangSet by contrast accepts a null one. Run
    // this before LangSet, which loads setup 0 and lists the channels from the working state.
    CopySetupsFromImage(*Module, channelCount);
}

void TEditForm::LoadWorkSetup(int setup)
{
    LoadWorkSetupFrom(setup);
}

void TEditForm::StoreWorkSetup(int setup)
{
    StoreWorkSetupInto(setup);
}

void TEditForm::LangSet(int language)
{
    // The order matters throughout: the boxes are filled before cb_SetupChange and FillChannelList
    // pick positions in them, because choosing a position in an empty combo box leaves it without
    // a selection.
    EditorLanguage = language;
    const bool german = language == 0;
    SetTexts(german);
    FillLevelLists();
    cb_BoostLevel->clear();
    cb_BoostLevel->addItems(BoostLevelList);
    FillDelayList();
    FillTestFunctionList(german);

    // Three settings depend on the firmware. Minor version 9, for example, shows the level and
    // delay boxes but not the test function, which needs 11; without a module the minor version
    // counts as 0 and the three stay hidden.
    const int swMinor = Module ? Module->SwMinor : 0;
    lb_BoostLevel->setVisible(swMinor >= 8);
    cb_BoostLevel->setVisible(swMinor >= 8);
    lb_Delay->setVisible(swMinor >= 9);
    cb_Delay->setVisible(swMinor >= 9);
    lb_TestFunc->setVisible(swMinor >= 11);
    cb_TestFunc->setVisible(swMinor >= 11);

    // Setting the index does not emit activated, so the handler has to be called by hand.
    cb_Setup->setCurrentIndex(0);
    cb_SetupChange();
    // Channel 1, then the General page (which takes the device-wide values
    // into their boxes and commits setup 0), then channel 1 where it opens.
    FillChannelList(1);
    FillChannelList(0);
    FillChannelList(1);

    cb_apply->setChecked(false);
    bt_Help->setEnabled(ProgrammInfo.HelpAvailable != 0);
    // The protection box is locked at each opening until FormKeyPress has seen the access code.
    // Passing through the General page just before has also emptied the key buffer.
    cb_Protect->setEnabled(false);
    update();
}

void TEditForm::FillLevelLists()
{
    ManualLevelList.clear();
    AutoLevelList.clear();
    BoostLevelList.clear();
    // BoostLevelList holds the automatic levels first and the manual ones after them, so manual
    // level j sits at AutoLevelCount + j. ShowGeneralPage passes AutoLevelCount along to find the
    // position in this order.
    for (int i = 0; i < AutoLevelCount; ++i) {
        const QString name = LevelName(true, i);
        // The name is appended after the last arg call, so a percent sign in it is not taken for a
        // placeholder.
        AutoLevelList << QStringLiteral("Auto. (%1/%2): ").arg(i + 1).arg(AutoLevelCount) + name;
        BoostLevelList << QStringLiteral("Auto. ") + name;
    }
    for (int j = 0; j < ManualLevelCount; ++j) {
        const QString name = LevelName(false, j);
        ManualLevelList << QStringLiteral("Man. (%1/%2): ").arg(j + 1).arg(ManualLevelCount) + name;
        BoostLevelList << QStringLiteral("Man. ") + name;
    }
}

void TEditForm::FillDelayList()
{
    cb_Delay->clear();
    const QLocale locale;
    // Position k stands for k times 12.5 ms, and EditorDelayIndex is used directly as the
    // position. The g format drops needless zeros: position 1 reads 12.5 and position 2 reads 25,
    // with the decimal mark of the locale.
    for (int k = 0; k <= MaxDelayIndex; ++k)
        cb_Delay->addItem(locale.toString(k * 12.5, 'g', 15) + QStringLiteral(" ms"));
    cb_Delay->setCurrentIndex(0);
}

// --- pages --------------------------------------------------------------------------

int TEditForm::SelectedPage() const
{
    return rgKanalAuswahl->ItemIndex();
}

int TEditForm::CurrentChannel() const
{
    // The General page gives -1, which is no index into WorkChannels; callers have to rule it out
    // first.
    return SelectedPage() - 1;
}

int TEditForm::CurrentSetup() const
{
    // A box without a selection reports -1 and counts as setup 0, so the result can index the
    // eight setup records.
    return qBound(0, cb_Setup->currentIndex(), 7);
}

void TEditForm::FillChannelList(int page)
{
    rgKanalAuswahl->ClearItems();
    const bool german = EditorLanguage == 0;
    rgKanalAuswahl->setTitle(german ? QStringLiteral("Kanalauswahl") : QStringLiteral("Channel select"));
    rgKanalAuswahl->AddItem(german ? QStringLiteral("Allgemein") : QStringLiteral("General"));
    // Pages only for the channels a setup record holds, whatever the device said.
    const int channels = EditableChannelCount(EditorChannelCount);
    for (int n = 1; n <= channels; ++n)
        rgKanalAuswahl->AddItem((german ? QStringLiteral("Kanal ") : QStringLiteral("Channel ")) + QString::number(n));
    // A page has to exist both for the device's channel count and for the editor's. With two
    // channels in one count and four in the other, page 3 becomes the General page.
    if (page > EditableChannelCount(ProgrammInfo.ChannelCount) || page > channels)
        page = 0;
    // This runs rgKanalAuswahlClick, which shows the page and refreshes its controls;
    // FillChannelList therefore does more than fill the list.
    rgKanalAuswahl->SetItemIndex(page);
}

void TEditForm::rgKanalAuswahlClick()
{
    // The tick is dropped at a page change, so it cannot carry over to another channel.
    cb_apply->setChecked(false);
    const int page = SelectedPage();
    if (page == 0)
        ShowGeneralPage();
    else if (page > 0 && page <= SetupChannelCount)
        ShowChannelPage(page - 1);
}

void TEditForm::ShowGeneralPage()
{
    EditorPanel->hide();
    GeneralPanel->show();
    // The access code must be typed within one stay on this page; keys from an earlier stay do not
    // count.
    KeyBuffer.clear();
    cb_BoostLevel->setCurrentIndex(BoostLevelPosition(EditorBoostLevel, AutoLevelCount));
    cb_Delay->setCurrentIndex(EditorDelayIndex);
    // The setup box is on this page, so edits made on the channel pages reach their record here,
    // before another setup can be chosen and loaded over them.
    StoreWorkSetup(CurrentSetup());
}

void TEditForm::ShowChannelPage(int channel)
{
    GeneralPanel->hide();
    EditorPanel->show();
    // Read before the radio group is touched, because SetItemIndex runs rg_ChannelModeClick, which
    // may work on the same channel. The level-switch bit below is read afresh after that.
    const unsigned char mode = WorkChannels[channel].ChannelMode;
    // Clearing the selection makes the next call a real change even if the channel shown before
    // had the same mode; without it the handler might not run and the page would keep that
    // channel's values.
    rg_ChannelMode->SetItemIndex(-1);
    rg_ChannelMode->SetItemIndex(ShownChannelMode(mode));
    cb_Boost->setChecked((WorkChannels[channel].ChannelMode & ChannelModeBits::LevelSwitchByTestInput) != 0);
    SetBoostEnabled(CurrentSetup());
}

// Enables the level-switch tick box by the setup's test-input function and protection. With pulse
// control the function is read from cb_TestFunc, so the setup passed must be the one selected and
// the box must already show its function.
void TEditForm::SetBoostEnabled(int setup)
{
    const unsigned char flags = SetupRecords[setup].SetupFlags;
    const bool isProtected = (flags & SetupProtectedFlag) != 0;
    bool levelSwitching;
    if (ProgrammInfo.PulseCtrlAvailable) {
        const int position = cb_TestFunc->currentIndex();
        levelSwitching = position == 2 || position == 3;
    } else {
        levelSwitching = (flags & 0x02) == 0;
    }
    // Three outcomes: no level switching disables the box, level switching in an unprotected setup
    // enables it, and level switching in a protected setup leaves its state untouched.
    if (!levelSwitching)
        cb_Boost->setEnabled(false);
    else if (!isProtected)
        cb_Boost->setEnabled(true);
}

void TEditForm::btUp1Click()
{
    if (SelectedPage() > 0)
        rgKanalAuswahl->SetItemIndex(SelectedPage() - 1);
}

void TEditForm::btDown1Click()
{
    // The last page has the number of editable channels: with four channels the step from page 3
    // to 4 is allowed and page 4 is the end.
    if (SelectedPage() < EditableChannelCount(EditorChannelCount))
        rgKanalAuswahl->SetItemIndex(SelectedPage() + 1);
}

// --- setup selection -----------------------------------------------------------------

void TEditForm::cb_SetupChange()
{
    const int s = CurrentSetup();
    // Replaces the working channels without storing them first; channel edits of the former setup
    // were stored when the General page came up. The controls below follow the newly chosen
    // record.
    LoadWorkSetup(s);
    cb_Protect->setChecked((SetupRecords[s].SetupFlags & SetupProtectedFlag) != 0);
    cb_TestFunc->setCurrentIndex(TestInputFunctionPosition(SetupRecords[s].SetupFlags,
                                                           ProgrammInfo.PulseCtrlAvailable));
    ShowSetupNumber();
}

void TEditForm::ShowSetupNumber()
{
    const int n = CurrentSetup();
    // The levers show the setup number in binary, highest bit on the left: setup 5 is 101, so
    // levers 1 and 3 are up and lever 2 is down. The fourth lever takes no part and stays down.
    DipLevers[0]->move(DipLevers[0]->x(), (n & 4) ? LeverUpTop : LeverDownTop);
    DipLevers[1]->move(DipLevers[1]->x(), (n & 2) ? LeverUpTop : LeverDownTop);
    DipLevers[2]->move(DipLevers[2]->x(), (n & 1) ? LeverUpTop : LeverDownTop);
    const bool isProtected = (SetupRecords[n].SetupFlags & SetupProtectedFlag) != 0;
    if (ProgrammInfo.Language == 0)
        setWindowTitle(QStringLiteral("NVX Editor - Setup ") + QString::number(n)
                       + (isProtected ? QStringLiteral(" (geschützt)") : QString()));
    else
        setWindowTitle(QStringLiteral("NVX Programming Editor - Setup ") + QString::number(n)
                       + (isProtected ? QStringLiteral(" (protected)") : QString()));
}

void TEditForm::LogLine(const QString& text)
{
    if (LogTarget)
        LogTarget(text);
}

// --- keys and closing --------------------------------------------------------------------

void TEditForm::FormKeyPress(QChar key)
{
    // Keys on the channel pages are ignored, so the code works on the General page alone, where
    // the box it unlocks is.
    if (SelectedPage() != 0)
        return;
    KeyBuffer += key;
    // Never the character itself: the buffer may hold the access code.
    LogLine(QStringLiteral("Taste wurde gedrückt: "));
    // The whole buffer is tested after each character. A match unlocks the protection box, and
    // further typing does not lock it again.
    if (IsEditorAccessCode(KeyBuffer))
        cb_Protect->setEnabled(true);
}

bool TEditForm::FormCloseQuery()
{
    return OnCloseQuery ? OnCloseQuery() : true;
}

void TEditForm::keyPressEvent(QKeyEvent* event)
{
    // QDialog itself would reject the dialog on Escape and press the default button on Enter.
    // Accepting the event here keeps it from going further up; other keys keep the dialog's
    // handling.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Neither closes the editor nor presses a button.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TEditForm::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TEditForm::showEvent(QShowEvent* event)
{
    // Every key typed in the window is seen before the control that gets it,
    // and the hint switch holds for every control: both only while shown.
    qApp->installEventFilter(this);
    QDialog::showEvent(event);
}

void TEditForm::hideEvent(QHideEvent* event)
{
    // Counterpart of showEvent: an application-wide filter sees events of the whole program, so it
    // must not stay installed while the window is hidden.
    qApp->removeEventFilter(this);
    QDialog::hideEvent(event);
}

bool TEditForm::eventFilter(QObject* watched, QEvent* event)
{
    // The application filter also gets events for objects that are no widgets, such as the native
    // window, and for other windows. They are passed on untouched, so their keys do not enter the
    // buffer.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !IsPartOf(widget, this))
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::ToolTip && ProgrammInfo.Tooltips == 0)
        return true;
    if (event->type() == QEvent::KeyPress) {
        // Each key press is delivered first to the widget it starts at and
        // then passed up to its parents: take it once, where it starts.
        if (widget == KeyStart(this)) {
            // The text is empty for keys such as the arrows and may hold several characters. The
            // event is not consumed, so the control still gets the key.
            const QString text = static_cast<QKeyEvent*>(event)->text();
            for (const QChar key : text)
                FormKeyPress(key);
        }
    }
    return QDialog::eventFilter(watched, event);
}
