/*
 * Builds a dialog that shows the state of a device's channels, either as a table with a row per
 * channel or as the details of one channel. The constructor creates both pages in a stacked layout
 * and collects the row controls into arrays. ChannelSet and then LangSet must run before the
 * window is shown, because they set the channel count, the texts and the visible rows that
 * painting relies on. From then on values flow one way, out of the shared Module object, through
 * FormPaint, into lamps, fields and gauges. ViewMode picks the page that FormPaint refreshes, so
 * it has to change together with the current page of channelPages_.
 */
#include "views/trq_overview.h"

#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "platform/widgets/bar_gauge.h"
#include "platform/widgets/control_updates.h"
#include "platform/widgets/help_system.h"
#include "platform/widgets/shape.h"
#include "platform/widgets/up_down.h"
#include "shell/help_contexts.h"
#include "views/view_rules.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

// The constructor does not fill this pointer; it stays null until the creator of the window
// assigns it.
TViewForm* ViewForm = nullptr;
int ViewChannels = 0;
// DetailSet sets this to 1, and ChannelSet and bt_OKClick set it back to 0. FormPaint, bt_OKClick
// and bt_HelpClick all branch on it.
int ViewMode = 0;
// A result, not an input: PaintDetail recomputes it from the number field on every run, so writing
// it elsewhere does not change the channel shown.
int DetailIndex = 0;
QString ChannelStatusText;
// This text and the two beside it are empty until LangSet runs. PaintList hands OkText and
// FailText to RowStatus, so painting before LangSet would pass it empty texts.
QString OkText;
QString FailText;

namespace {

constexpr int LampSize = 13;
constexpr int RowGaugeWidth = 110;
constexpr int RowGaugeHeight = 15;
constexpr int StatusLabelWidth = 48;
constexpr int EditWidth = 130;
constexpr int DetailGaugeHeight = 20;
// Upper end of the scale for the row gauges and the detail gauge alike, so the same value fills
// the same share of either.
constexpr int GaugeMaximum = 255;

// Index into the inner array of RowLamps. The order must match the order in which FormCreate looks
// the lamps up, otherwise PaintList colours the wrong column.
enum RowLamp { ViewLamp, OutputLamp, Alarm1Lamp, Alarm2Lamp };

// The design colour lasts until the first SetLamp call on the lamp; after that the lamp is either
// gray or in the colour that the paint methods pass.
TShape* MakeLamp(QWidget* parent, const char* name, TColor designColor)
{
    auto* lamp = new TShape(parent);
    lamp->setObjectName(QString::fromLatin1(name));
    lamp->SetShape(stCircle);
    lamp->SetBrushColor(designColor);
    lamp->setFixedSize(LampSize, LampSize);
    return lamp;
}

// Labels made without a text are filled later: fixed captions by LangSet, lb_Slave by ChannelSet
// and the row status labels by PaintList.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text = QString())
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// The fields are for display and therefore read-only unless the caller asks otherwise. The common
// width keeps them in line; BuildDetail narrows the channel number afterwards.
QLineEdit* MakeEdit(QWidget* parent, const char* name, bool readOnly = true)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(readOnly);
    edit->setFixedWidth(EditWidth);
    return edit;
}

TCGauge* MakeGauge(QWidget* parent, const QString& name)
{
    auto* gauge = new TCGauge(parent);
    gauge->setObjectName(name);
    gauge->SetRange(0, GaugeMaximum);
    return gauge;
}

// The caption may be empty, as it is for the help button, whose text comes from LangSet.
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Enter presses nothing: the window has no default button.
    button->setAutoDefault(false);
    return button;
}

// A lamp shows its colour while its bit is set, gray while it is clear.
void SetLamp(TShape* lamp, bool on, TColor color)
{
    lamp->SetBrushColor(on ? color : clGray);
}

// Handles two colours; any other value leaves the label as it was. The normal colour is taken from
// the label itself rather than fixed, and it must be set explicitly so that a label that was red
// returns to normal once the fault is gone.
void SetStatusColor(QLabel* label, TRowColor color)
{
    if (color == TRowColor::Fault)
        SetFontColor(label, clRed);
    else if (color == TRowColor::WindowText)
        SetFontColor(label, WindowTextColor(label));
}

} // namespace

// The Build methods come first because they create the panels and group boxes that the layouts
// below take in. FormCreate comes last because it searches for controls that must already exist.
TViewForm::TViewForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ViewForm"));
    setWindowTitle(QStringLiteral("Überblick"));
    setProperty(HelpContextProperty, HelpContext::OverviewList);
    // Passing a full set of flags replaces the dialog's defaults, so just the title bar, the
    // system menu and the close box remain, with a frame that cannot be resized on Windows.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);

    BuildChannelList();
    BuildDetail();
    BuildDeviceStatus();
    BuildPulseControl();

    gb_ChnStatus = new QGroupBox(this);
    gb_ChnStatus->setObjectName(QStringLiteral("gb_ChnStatus"));
    // The stacked layout makes the group box the parent of both panels, although they were created
    // as children of the dialog. FormCreate still finds the row controls, since findChild searches
    // the whole tree below the dialog.
    channelPages_ = new QStackedLayout(gb_ChnStatus);
    channelPages_->addWidget(ChannelPanel);
    channelPages_->addWidget(DetailPanel);
    // The detail page is current until LangSet switches to the list.
    channelPages_->setCurrentWidget(DetailPanel);

    bt_OK = MakeButton(this, QStringLiteral("bt_OK"), QStringLiteral("OK"));
    bt_Help = MakeButton(this, QStringLiteral("bt_Help"), QString());
    connect(bt_OK, &QPushButton::clicked, this, &TViewForm::bt_OKClick);
    connect(bt_Help, &QPushButton::clicked, this, &TViewForm::bt_HelpClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bt_OK);
    buttons->addWidget(bt_Help);
    buttons->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(gb_ChnStatus);
    left->addLayout(buttons);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(gb_DevStatus);
    right->addWidget(gb_Pulse);
    right->addStretch();
    auto* columns = new QHBoxLayout(this);
    columns->addLayout(left);
    columns->addLayout(right);
    // A fixed-size window that fits what it shows.
    columns->setSizeConstraint(QLayout::SetFixedSize);

    FormCreate();
}

// The two lamps take a narrow first column with their captions beside them; the setup and partner
// fields span both columns, each below its caption.
void TViewForm::BuildDeviceStatus()
{
    gb_DevStatus = new QGroupBox(this);
    gb_DevStatus->setObjectName(QStringLiteral("gb_DevStatus"));
    lb_DevInp1 = MakeLabel(gb_DevStatus, QStringLiteral("lb_DevInp1"));
    Shape26 = MakeLamp(gb_DevStatus, "Shape26", clYellow);
    lb_AlarmOut = MakeLabel(gb_DevStatus, QStringLiteral("lb_AlarmOut"));
    Shape27 = MakeLamp(gb_DevStatus, "Shape27", clRed);
    lb_Setup = MakeLabel(gb_DevStatus, QStringLiteral("lb_Setup"));
    ed_Setup = MakeEdit(gb_DevStatus, "ed_Setup");
    lb_Slave = MakeLabel(gb_DevStatus, QStringLiteral("lb_Slave"));
    ed_Slave = MakeEdit(gb_DevStatus, "ed_Slave");
    auto* grid = new QGridLayout(gb_DevStatus);
    grid->addWidget(Shape26, 0, 0);
    grid->addWidget(lb_DevInp1, 0, 1);
    grid->addWidget(Shape27, 1, 0);
    grid->addWidget(lb_AlarmOut, 1, 1);
    grid->addWidget(lb_Setup, 2, 0, 1, 2);
    grid->addWidget(ed_Setup, 3, 0, 1, 2);
    grid->addWidget(lb_Slave, 4, 0, 1, 2);
    grid->addWidget(ed_Slave, 5, 0, 1, 2);
    grid->setColumnStretch(1, 1);
}

// Row 0 holds the headings and channel n sits in row n. The object names given here carry the
// channel number as their last digit, for example Shape213 for the first lamp of channel 3, and
// FormCreate depends on exactly these names.
void TViewForm::BuildChannelList()
{
    ChannelPanel = new QWidget(this);
    ChannelPanel->setObjectName(QStringLiteral("ChannelPanel"));
    auto* grid = new QGridLayout(ChannelPanel);
    grid->setContentsMargins(0, 0, 0, 0);
    lb_ChnNr = MakeLabel(ChannelPanel, QStringLiteral("lb_ChnNr"));
    lb_View = MakeLabel(ChannelPanel, QStringLiteral("lb_View"));
    lb_Output = MakeLabel(ChannelPanel, QStringLiteral("lb_Output"));
    StaticText1 = MakeLabel(ChannelPanel, QStringLiteral("StaticText1"), QStringLiteral("Alarm1"));
    StaticText2 = MakeLabel(ChannelPanel, QStringLiteral("StaticText2"), QStringLiteral("Alarm2"));
    lb_Sensor = MakeLabel(ChannelPanel, QStringLiteral("lb_Sensor"));
    lb_Gain = MakeLabel(ChannelPanel, QStringLiteral("lb_Gain"));
    // The position in this list is the grid column. The row controls below use the same columns:
    // number 0, lamps 1 to 4, status 5 and gauge 6. The Details buttons stand in column 7, which
    // has no heading.
    const QList<QLabel*> header = {lb_ChnNr, lb_View, lb_Output, StaticText1, StaticText2, lb_Sensor, lb_Gain};
    for (int column = 0; column < header.size(); ++column)
        grid->addWidget(header[column], 0, column, Qt::AlignCenter);

    static const char* const lampNames[4] = {"Shape21%1", "Shape22%1", "Shape23%1", "Shape24%1"};
    static const TColor lampColors[4] = {clLime, clYellow, clRed, clRed};
    for (int r = 0; r < 8; ++r) {
        const int n = r + 1;
        const int row = n;
        grid->addWidget(MakeLabel(ChannelPanel, QStringLiteral("Label1%1").arg(n), QString::number(n)), row, 0,
                        Qt::AlignCenter);
        for (int l = 0; l < 4; ++l) {
            // The byte array must be a named variable because MakeLamp takes a plain character
            // pointer, which has to stay valid during the call.
            const QByteArray name = QString::fromLatin1(lampNames[l]).arg(n).toLatin1();
            grid->addWidget(MakeLamp(ChannelPanel, name.constData(), lampColors[l]), row, 1 + l, Qt::AlignCenter);
        }
        QLabel* status = MakeLabel(ChannelPanel, QStringLiteral("lb2%1").arg(n));
        status->setFixedWidth(StatusLabelWidth);
        status->setAlignment(Qt::AlignCenter);
        grid->addWidget(status, row, 5, Qt::AlignCenter);
        TCGauge* gauge = MakeGauge(ChannelPanel, QStringLiteral("CGauge2%1").arg(n));
        gauge->setFixedSize(RowGaugeWidth, RowGaugeHeight);
        grid->addWidget(gauge, row, 6, Qt::AlignCenter);
        QPushButton* details = MakeButton(ChannelPanel, QStringLiteral("Button2%1").arg(n), QStringLiteral("Details"));
        // The channel number is captured by value, so each button keeps its own n from 1 to 8.
        // DetailSet expects this 1-based number, not the array index r.
        connect(details, &QPushButton::clicked, this, [this, n] { DetailSet(n); });
        grid->addWidget(details, row, 7);
    }
    // Rows 0 to 8 are in use; the empty row 9 takes up spare height so that the table stays
    // together at the top.
    grid->setRowStretch(9, 1);
}

// Fields go in columns 0 and 1 and lamps in columns 2 and 3, both starting in row 1 below the
// channel number. The number field is also working state: PaintDetail and UpDown1Click read the
// selected channel from its text.
void TViewForm::BuildDetail()
{
    DetailPanel = new QWidget(this);
    DetailPanel->setObjectName(QStringLiteral("DetailPanel"));
    lb_ChnNrD = MakeLabel(DetailPanel, QStringLiteral("lb_ChnNrD"));
    ed_ChnNrD = MakeEdit(DetailPanel, "ed_ChnNrD");
    ed_ChnNrD->setText(QStringLiteral("1"));
    ed_ChnNrD->setFixedWidth(40);
    ed_ChnNrD->setAlignment(Qt::AlignCenter);
    QFont bold = ed_ChnNrD->font();
    bold.setBold(true);
    ed_ChnNrD->setFont(bold);
    UpDown1 = new TUpDown(DetailPanel);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->SetMin(1);
    // A starting limit only; ChannelSet replaces it with the one that fits the connected device.
    UpDown1->SetMax(4);
    UpDown1->SetPosition(1);
    UpDown1->SetAssociate(ed_ChnNrD);
    connect(UpDown1, &TUpDown::OnClick, this, &TViewForm::UpDown1Click);

    lb_ChnMode = MakeLabel(DetailPanel, QStringLiteral("lb_ChnMode"));
    ed_ChnMode = MakeEdit(DetailPanel, "ed_ChnMode");
    lb_Level = MakeLabel(DetailPanel, QStringLiteral("lb_Level"));
    ed_Level = MakeEdit(DetailPanel, "ed_Level");
    lb_Switch = MakeLabel(DetailPanel, QStringLiteral("lb_Switch"));
    ed_Switch = MakeEdit(DetailPanel, "ed_Switch");
    lb_Rx = MakeLabel(DetailPanel, QStringLiteral("lb_Rx"));
    ed_Rx = MakeEdit(DetailPanel, "ed_Rx");
    lb_Tx = MakeLabel(DetailPanel, QStringLiteral("lb_Tx"));
    ed_Tx = MakeEdit(DetailPanel, "ed_Tx");
    lb_SigQ = MakeLabel(DetailPanel, QStringLiteral("lb_SigQ"));
    CGauge1 = MakeGauge(DetailPanel, QStringLiteral("CGauge1"));
    CGauge1->setFixedHeight(DetailGaugeHeight);

    lb_ViewD = MakeLabel(DetailPanel, QStringLiteral("lb_ViewD"));
    Shape29 = MakeLamp(DetailPanel, "Shape29", clYellow);
    lb_Out = MakeLabel(DetailPanel, QStringLiteral("lb_Out"));
    Shape30 = MakeLamp(DetailPanel, "Shape30", clYellow);
    lb_Control = MakeLabel(DetailPanel, QStringLiteral("lb_Control"));
    Shape31 = MakeLamp(DetailPanel, "Shape31", clLime);
    lb_Alarm1 = MakeLabel(DetailPanel, QStringLiteral("lb_Alarm1"));
    Shape32 = MakeLamp(DetailPanel, "Shape32", clRed);
    lb_Alarm2 = MakeLabel(DetailPanel, QStringLiteral("lb_Alarm2"));
    Shape33 = MakeLamp(DetailPanel, "Shape33", clRed);

    auto* grid = new QGridLayout(DetailPanel);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* number = new QHBoxLayout;
    number->addWidget(ed_ChnNrD);
    number->addWidget(UpDown1);
    number->addStretch();
    grid->addWidget(lb_ChnNrD, 0, 0);
    grid->addLayout(number, 0, 1);
    const std::pair<QLabel*, QLineEdit*> fields[] = {
        {lb_ChnMode, ed_ChnMode}, {lb_Level, ed_Level}, {lb_Switch, ed_Switch}, {lb_Rx, ed_Rx}, {lb_Tx, ed_Tx}};
    int row = 1;
    for (const auto& [label, edit] : fields) {
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    }
    // The five fields occupy rows 1 to 5, so row is 6 here: the caption goes in row 6 and the
    // gauge in row 7, across all four columns.
    grid->addWidget(lb_SigQ, row, 0, 1, 2);
    grid->addWidget(CGauge1, row + 1, 0, 1, 4);
    const std::pair<TShape*, QLabel*> lamps[] = {
        {Shape29, lb_ViewD}, {Shape30, lb_Out}, {Shape31, lb_Control}, {Shape32, lb_Alarm1}, {Shape33, lb_Alarm2}};
    row = 1;
    for (const auto& [lamp, label] : lamps) {
        grid->addWidget(lamp, row, 2, Qt::AlignRight);
        grid->addWidget(label, row, 3);
        ++row;
    }
    grid->setColumnMinimumWidth(2, 30);
    // The lamp loop also ends with row at 6, so the stretch falls on row 8, just below the gauge.
    // Adding a field without a lamp, or the reverse, would make the two counts differ and shift
    // this.
    grid->setRowStretch(row + 2, 1);
}

// These fields are created without the read-only setting. PaintPulseControl supplies their text
// and decides whether they are enabled.
void TViewForm::BuildPulseControl()
{
    gb_Pulse = new QGroupBox(this);
    gb_Pulse->setObjectName(QStringLiteral("gb_Pulse"));
    lb_PulsMode = MakeLabel(gb_Pulse, QStringLiteral("lb_PulsMode"));
    ed_PulsMode = MakeEdit(gb_Pulse, "ed_PulsMode", false);
    lb_Command = MakeLabel(gb_Pulse, QStringLiteral("lb_Command"));
    ed_Command = MakeEdit(gb_Pulse, "ed_Command", false);
    lb_Counter = MakeLabel(gb_Pulse, QStringLiteral("lb_Counter"));
    ed_Counter = MakeEdit(gb_Pulse, "ed_Counter", false);
    auto* grid = new QGridLayout(gb_Pulse);
    int row = 0;
    // The casts give the list a single element type, since labels and edits are different classes.
    // Caption and field alternate, and row++ stacks them in one column.
    for (QWidget* w : {static_cast<QWidget*>(lb_PulsMode), static_cast<QWidget*>(ed_PulsMode),
                       static_cast<QWidget*>(lb_Command), static_cast<QWidget*>(ed_Command),
                       static_cast<QWidget*>(lb_Counter), static_cast<QWidget*>(ed_Counter)})
        grid->addWidget(w, row++, 0);
}

// Turns object names into arrays indexed by channel - 1, so that painting needs no lookup by name.
// findChild returns null for a name that does not exist, and LangSet and PaintList use the
// pointers without a check, so a rename in BuildChannelList must be repeated here.
void TViewForm::FormCreate()
{
    for (int r = 0; r < 8; ++r) {
        const int n = r + 1;
        RowLamps[r] = {findChild<TShape*>(QStringLiteral("Shape21%1").arg(n)),
                       findChild<TShape*>(QStringLiteral("Shape22%1").arg(n)),
                       findChild<TShape*>(QStringLiteral("Shape23%1").arg(n)),
                       findChild<TShape*>(QStringLiteral("Shape24%1").arg(n))};
        RowStatusLabels[r] = findChild<QLabel*>(QStringLiteral("lb2%1").arg(n));
        RowNumberLabels[r] = findChild<QLabel*>(QStringLiteral("Label1%1").arg(n));
        RowGauges[r] = findChild<TCGauge*>(QStringLiteral("CGauge2%1").arg(n));
        RowButtons[r] = findChild<QPushButton*>(QStringLiteral("Button2%1").arg(n));
    }
}

// --- preparation -------------------------------------------------------------

void TViewForm::ChannelSet(int channelCount)
{
    ViewChannels = channelCount;
    UpDown1->SetMax(SpinnerMaximum(channelCount));
    // Closing the window with its close box while a detail is shown does not pass through
    // bt_OKClick, so the mode can still be 1 from last time. Resetting it makes the next opening
    // start with the list.
    ViewMode = 0;
    const int language = ProgrammInfo.Language;
    // This caption depends on the current setup as well as the language, which is why it is
    // missing from the table in LangSet. The setup text is written here and not in FormPaint, so
    // it shows the setup as it was at preparation.
    lb_Slave->setText(PartnerCaption(Module->CurrentSetup, language));
    ed_Setup->setText(SetupText(Module->CurrentSetup, language));
}

// Does more than translate: it also selects the list page, and shows or hides the pulse group and
// the channel rows. It must run again when the language, the channel count or the channel modes
// have changed before an opening.
void TViewForm::LangSet()
{
    struct Caption {
        QWidget* target;
        const char* german;
        const char* english;
    };
    // One table serves three kinds of control. The loop below finds out by cast whether to set a
    // text or a title; a target of another class would be passed over silently, so a new kind
    // needs its own branch.
    const Caption captions[] = {
        {gb_DevStatus, "Gerätestatus", "Device Status"},
        {lb_DevInp1, "Testeingang", "Test Input"},
        {lb_Alarm1, "Alarm 1 (Verschmutzung)", "Alarm 1 (Dirt)"},
        {lb_Alarm2, "Alarm 2 (Leistung)", "Alarm 2 (Power)"},
        {lb_ChnMode, "Betriebsart", "Channel Mode"},
        {lb_ChnNrD, "Kanal-Nummer", "Channel Number"},
        {lb_Level, "Level", "Level"},
        {lb_Out, "Schaltausgang", "Output Status"},
        {lb_Rx, "Sender", "Transmitter"},
        {lb_Tx, "Empfänger", "Receiver"},
        {lb_Switch, "Schaltfunktion", "Switching Mode"},
        {lb_SigQ, "Signalstärke", "Signal Quality"},
        {lb_ViewD, "Sichtverbindung", "View"},
        {lb_Control, "Signal OK", "Gain Control"},
        {lb_ChnNr, "Nr.", "No."},
        {lb_Gain, "Signalstärke", "Gain"},
        {lb_Output, "Ausgang", "Output"},
        {lb_Sensor, "Sensor", "Sensor"},
        {lb_View, "Sicht", "View"},
        {lb_Setup, "Aktuelles User-Setup:", "Current User-Setup:"},
        {lb_AlarmOut, "Alarmausgang", "Alarm Output"},
        {bt_Help, "Hilfe", "Help"},
        {gb_Pulse, "Impulssteuerung", "Impulssteuerung"},
        {lb_PulsMode, "Betriebsart", "Betriebsart"},
        {lb_Command, "Letzter Befehl", "Letzter Befehl"},
        {lb_Counter, "Anzahl Befehle", "Anzahl Befehle"},
    };
    setWindowTitle(ByLanguage(ProgrammInfo.Language, "NVX Online-Übersicht", "NVX Online Overview"));
    for (const Caption& caption : captions) {
        const QString text = ByLanguage(ProgrammInfo.Language, caption.german, caption.english);
        if (auto* label = qobject_cast<QLabel*>(caption.target))
            label->setText(text);
        else if (auto* group = qobject_cast<QGroupBox*>(caption.target))
            group->setTitle(text);
        else if (auto* button = qobject_cast<QPushButton*>(caption.target))
            button->setText(text);
    }
    OkText = QStringLiteral("OK");
    FailText = ByLanguage(ProgrammInfo.Language, "Fehler", "Fail");
    ChannelStatusText = ByLanguage(ProgrammInfo.Language, "Kanalstatus ", "Channel Status ");

    gb_ChnStatus->setTitle(ChannelStatusText);
    bt_Help->setEnabled(ProgrammInfo.HelpAvailable != 0);
    // Matches the page to the ViewMode of 0 that ChannelSet has just set. Without this the first
    // opening would paint the list while the detail page is visible.
    channelPages_->setCurrentWidget(ChannelPanel);
    // The layout keeps the window at the size of its contents, so hiding this group also makes the
    // window smaller.
    gb_Pulse->setVisible(ProgrammInfo.PulseCtrlAvailable);

    // All eight rows are visited, not just those in use, so that rows hidden for a smaller device
    // come back for a larger one. With 4 rows, indexes 0 to 3 are shown and 4 to 7 are hidden.
    const int rows = ChannelRows(ViewChannels);
    for (int r = 0; r < 8; ++r) {
        const bool shown = r < rows;
        const bool off = (Module->ChnMode[r] & ViewBits::ChannelOff) != 0;
        for (TShape* lamp : RowLamps[r])
            lamp->setVisible(shown);
        // A channel that is switched off shows no gauge.
        RowGauges[r]->setVisible(shown && !off);
        RowButtons[r]->setVisible(shown);
        RowStatusLabels[r]->setVisible(shown);
        RowNumberLabels[r]->setVisible(shown);
    }
}

// --- display -----------------------------------------------------------------

void TViewForm::showEvent(QShowEvent* event)
{
    // Painting right away fills the window with the module's present values instead of leaving old
    // ones until the next call of FormPaint.
    QDialog::showEvent(event);
    FormPaint();
}

// The device and pulse groups are visible beside either page and are refreshed in both modes. Of
// the two channel pages just the one in view is painted, so the other keeps older values until it
// is painted again.
void TViewForm::FormPaint()
{
    PaintDeviceStatus();
    PaintPulseControl();
    if (ViewMode == 1)
        PaintDetail();
    else
        PaintList();
}

void TViewForm::PaintDeviceStatus()
{
    SetLamp(Shape26, Module->DevState & 0x10, clYellow);
    // The mask covers two bits, and either of them lights the lamp: a state of 0x02, 0x04 or 0x06
    // shows red.
    SetLamp(Shape27, Module->DevState & 0x06, clRed);
    SetTextIfChanged(ed_Slave, PartnerText(Module->PartnerCode, ProgrammInfo.Language));
}

void TViewForm::PaintPulseControl()
{
    SetTextIfChanged(ed_PulsMode, PulseModeText(Module->PulseMode));
    SetTextIfChanged(ed_Command, LastCommandText(Module->LastCmd));
    SetTextIfChanged(ed_Counter, QString::number(Module->CmdCount));
    // The captions are enabled and disabled together with their fields, so the whole group looks
    // inactive when its values do not apply.
    const bool enabled = PulseFieldsEnabled(Module->PulseState, ProgrammInfo.DeviceModel);
    for (QWidget* field : {static_cast<QWidget*>(lb_PulsMode), static_cast<QWidget*>(lb_Command),
                           static_cast<QWidget*>(lb_Counter), static_cast<QWidget*>(ed_PulsMode),
                           static_cast<QWidget*>(ed_Command), static_cast<QWidget*>(ed_Counter)})
        SetEnabledIfChanged(field, enabled);
}

void TViewForm::PaintDetail()
{
    // The number shown is the channel, held to the channels that exist.
    DetailIndex = std::clamp(ed_ChnNrD->text().toInt() - 1, 0, SpinnerMaximum(ViewChannels) - 1);
    // Text that is not a number converts to 0, which gives index -1 and is held to 0, so the field
    // is corrected to 1. The clamp needs SpinnerMaximum to be at least 1, because its upper bound
    // may not lie below 0.
    SetTextIfChanged(ed_ChnNrD, QString::number(DetailIndex + 1));
    const int c = DetailIndex;

    const auto mode = static_cast<unsigned char>(Module->ChnMode[c] & 0xFF);
    QString text;
    Module->ModeText(mode, text);
    SetTextIfChanged(ed_ChnMode, text);
    // Room for two characters and the terminating zero; a longer level name would need a larger
    // buffer. It starts zeroed, so it reads as empty text if nothing is written to it.
    char level[3] = {};
    // The low bits of the mode number the level, and the manual bit decides how many of them
    // count: two bits give 0 to 3 in manual mode, three bits give 0 to 7 in automatic mode. A low
    // part of 6 is therefore level index 2 in manual mode and 6 in automatic mode.
    if (mode & ViewBits::ManualMode)
        Module->GetManualLevelName(mode & 0x03, level);
    else
        Module->GetAutoLevelName(mode & 0x07, level);
    SetTextIfChanged(ed_Level, QString::fromLatin1(level));
    Module->SwitchingText(mode, text);
    SetTextIfChanged(ed_Switch, text);

    // Bits 0x01, 0x80, 0x20 and 0x40 have the same meaning here as in PaintList. Bit 0x02 has a
    // lamp on this page alone. A change to the bits has to be made in both methods.
    const int state = Module->ChnState[c];
    SetLamp(Shape29, state & 0x01, clYellow);
    SetLamp(Shape30, state & 0x80, clYellow);
    SetLamp(Shape31, state & 0x02, clLime);
    SetLamp(Shape32, state & 0x20, clRed);
    SetLamp(Shape33, state & 0x40, clRed);

    QString transmitter, receiver;
    Module->FaultTexts(static_cast<unsigned char>(Module->ChnError[c] & 0xFF), transmitter, receiver);
    // ed_Rx takes the transmitter's text and ed_Tx the receiver's, which agrees with the captions
    // that LangSet gives to lb_Rx and lb_Tx.
    SetTextIfChanged(ed_Rx, transmitter);
    SetTextIfChanged(ed_Tx, receiver);
    // The same function feeds the row gauges, so list and detail show the same strength for a
    // channel.
    CGauge1->SetProgress(OverviewGaugeValue(Module->ChnMode[c], Module->ChnError[c], Module->Gain[c], Module->Signal[c]));
}

// Paints the rows that LangSet made visible, using the same ChannelRows result. That count must
// not exceed 8, the size of the row arrays.
void TViewForm::PaintList()
{
    const int rows = ChannelRows(ViewChannels);
    for (int r = 0; r < rows; ++r) {
        const int state = Module->ChnState[r];
        SetLamp(RowLamps[r][ViewLamp], state & 0x01, clYellow);
        SetLamp(RowLamps[r][OutputLamp], state & 0x80, clYellow);
        SetLamp(RowLamps[r][Alarm1Lamp], state & 0x20, clRed);
        SetLamp(RowLamps[r][Alarm2Lamp], state & 0x40, clRed);
        const TRowStatus status = RowStatus(Module->ChnMode[r], Module->ChnError[r], OkText, FailText);
        SetTextIfChanged(RowStatusLabels[r], status.text);
        SetStatusColor(RowStatusLabels[r], status.color);
        RowGauges[r]->SetProgress(
            OverviewGaugeValue(Module->ChnMode[r], Module->ChnError[r], Module->Gain[r], Module->Signal[r]));
    }
}

// --- detail and buttons -------------------------------------------------------

void TViewForm::DetailSet(int channel)
{
    const int n = std::clamp(channel, 1, SpinnerMaximum(ViewChannels));
    channelPages_->setCurrentWidget(DetailPanel);
    gb_ChnStatus->setTitle(ChannelStatusText + QStringLiteral(" %1 ").arg(n));
    // The number and ViewMode must both be set before FormPaint below: the mode leads it to
    // PaintDetail, and PaintDetail takes the channel from this field.
    ed_ChnNrD->setText(QString::number(n));
    ViewMode = 1;
    // A channel that is switched off keeps its number and its mode text, while the values that
    // would mean nothing are hidden. The choice is made on selection; FormPaint does not alter
    // visibility.
    SetDetailVisible((Module->ChnMode[n - 1] & ViewBits::ChannelOff) == 0);
    FormPaint();
}

void TViewForm::SetDetailVisible(bool visible)
{
    // lb_ChnMode, ed_ChnMode and the number controls are left out on purpose of the switched-off
    // case, where they remain visible. A new detail control that shows live values belongs in this
    // list.
    const QList<QWidget*> controls = {CGauge1, ed_Level, ed_Rx, ed_Tx, ed_Switch, Shape29, Shape30,
                                      Shape31, Shape32, Shape33, lb_Level, lb_Switch, lb_Tx, lb_Rx,
                                      lb_SigQ, lb_ViewD, lb_Out, lb_Control, lb_Alarm1, lb_Alarm2};
    for (QWidget* control : controls)
        control->setVisible(visible);
}

// Relies on the number field already holding the new value when the click signal arrives. Going
// through DetailSet also updates the title and the visibility for the new channel.
void TViewForm::UpDown1Click()
{
    DetailSet(ed_ChnNrD->text().toInt());
}

// Steps back one level: from the detail to the list, and from the list out of the window. Leaving
// from the detail with OK thus takes two clicks.
void TViewForm::bt_OKClick()
{
    if (ViewMode != 1) {
        close();
        return;
    }
    channelPages_->setCurrentWidget(ChannelPanel);
    gb_ChnStatus->setTitle(ChannelStatusText);
    ViewMode = 0;
}

void TViewForm::bt_HelpClick()
{
    // Help follows the page in view, whereas the help property set in the constructor names the
    // list topic throughout.
    THelpSystem::ContextHelp(ViewMode == 1 ? HelpContext::OverviewDetail : HelpContext::OverviewList);
}

void TViewForm::keyPressEvent(QKeyEvent* event)
{
    // The window has no Cancel button: Escape does not close it.
    if (event->key() == Qt::Key_Escape) {
        // Returning before the base class is what keeps the window open, since QDialog rejects the
        // dialog on Escape. Other keys take the normal path.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
