/*
 * Shows the signal, fault texts and analog output for one channel at a time and tells the device
 * which channel is wanted. The number field is the hub: a change of its text sends the channel if
 * the channel cycle is running, and then repaints from Module. ChannelSet and LangSet prepare the
 * form, and FormPaint must be called again when the module's fields have changed. Sending may wait
 * while the window stays usable, so the number can change and the connection can end in the middle
 * of it. Closing runs through done, which may show a message first.
 */
#include "views/trq_diagnostic.h"

#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "platform/widgets/bar_gauge.h"
#include "platform/widgets/control_updates.h"
#include "platform/widgets/help_system.h"
#include "platform/widgets/up_down.h"
#include "shell/custom_dialog.h"
#include "shell/help_contexts.h"
#include "shell/message_texts.h"
#include "views/view_rules.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TDiagForm* DiagForm = nullptr;

namespace {

constexpr int DesignWidth = 330;
constexpr int DesignHeight = 264;
constexpr int MinimumHeight = 260;
constexpr int PanelWidth = 290;
constexpr int PanelHeight = 150;
constexpr int PanelBottomGap = 4;
constexpr int GaugeSideGap = 16;
constexpr int GaugeTop = 30;
constexpr int GaugeToPanelGap = 10;
constexpr int SigQTop = 8;
// Compared with the module's minor software version. Below 3 the analog row is hidden and a
// channel change is not sent.
constexpr int FirstDiagnosableMinor = 3;

QLabel* MakeLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QLineEdit* MakeField(QWidget* parent, const char* name)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    return field;
}

bool AnalogRowShown()
{
    return Module->SwMinor >= FirstDiagnosableMinor;
}

} // namespace

TDiagForm::TDiagForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DiagForm"));
    setProperty(HelpContextProperty, HelpContext::Diagnostic);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setMinimumSize(DesignWidth, MinimumHeight);

    DiagCGauge = new TCGauge(this);
    DiagCGauge->setObjectName(QStringLiteral("DiagCGauge"));
    DiagCGauge->SetRange(0, 255);
    QFont arial(QStringLiteral("Arial"));
    DiagCGauge->setFont(arial);
    lb_SigQ = MakeLabel(this, "lb_SigQ");

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    lb_Tx = MakeLabel(Panel1, "lb_Tx");
    lb_Tx->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ed_Tx = MakeField(Panel1, "ed_Tx");
    lb_Rx = MakeLabel(Panel1, "lb_Rx");
    lb_Rx->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ed_Rx = MakeField(Panel1, "ed_Rx");
    lb_Analog = MakeLabel(Panel1, "lb_Analog");
    lb_Analog->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ed_Analog = MakeField(Panel1, "ed_Analog");
    lb_ChnNr = MakeLabel(Panel1, "lb_ChnNr");
    lb_ChnNr->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ed_ChnNrD = MakeField(Panel1, "ed_ChnNrD");
    // Set before textChanged is connected below. Otherwise the handler would run and paint while
    // the form is still half built.
    ed_ChnNrD->setText(QStringLiteral("1"));
    ed_ChnNrD->setFixedWidth(40);
    ed_ChnNrD->setAlignment(Qt::AlignCenter);
    UpDown1 = new TUpDown(Panel1);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->SetMin(1);
    // A starting value until ChannelSet brings in the real number of channels.
    UpDown1->SetMax(4);
    UpDown1->SetPosition(1);
    UpDown1->SetAssociate(ed_ChnNrD);
    // A change of the number by the program runs the handler as well.
    connect(ed_ChnNrD, &QLineEdit::textChanged, this, &TDiagForm::ed_ChnNrDChange);

    bt_OK = new QPushButton(QStringLiteral("OK"), Panel1);
    bt_OK->setObjectName(QStringLiteral("bt_OK"));
    bt_Help = new QPushButton(Panel1);
    bt_Help->setObjectName(QStringLiteral("bt_Help"));
    // Without this, Enter in a field could press OK and end the diagnosis.
    for (QPushButton* button : {bt_OK, bt_Help})
        button->setAutoDefault(false);
    connect(bt_OK, &QPushButton::clicked, this, &TDiagForm::bt_OKClick);
    connect(bt_Help, &QPushButton::clicked, this, &TDiagForm::bt_HelpClick);

    auto* grid = new QGridLayout(Panel1);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(lb_Tx, 0, 0);
    grid->addWidget(ed_Tx, 0, 1);
    grid->addWidget(lb_Rx, 1, 0);
    grid->addWidget(ed_Rx, 1, 1);
    grid->addWidget(lb_Analog, 2, 0);
    grid->addWidget(ed_Analog, 2, 1);
    auto* number = new QHBoxLayout;
    number->addWidget(ed_ChnNrD);
    number->addWidget(UpDown1);
    number->addStretch();
    grid->addWidget(lb_ChnNr, 3, 0);
    grid->addLayout(number, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bt_OK);
    buttons->addWidget(bt_Help);
    buttons->addStretch();
    grid->addLayout(buttons, 4, 0, 1, 2);
    Panel1->setFixedSize(PanelWidth, PanelHeight);

    resize(DesignWidth, DesignHeight);
    // Called directly because a hidden widget gets its resize event only when it is shown. The
    // order matters here and in resizeEvent: FormResize derives the font from the gauge height
    // that AnchorControls sets.
    AnchorControls();
    FormResize();
}

// --- preparation -------------------------------------------------------------

void TDiagForm::ChannelSet(int channelCount)
{
    // The maximum is at least 1 even for a count of 0, so position 1 is valid afterwards. If the
    // number changes by this, ed_ChnNrDChange runs too.
    UpDown1->SetMax(SpinnerMaximum(channelCount));
    UpDown1->SetPosition(1);
}

void TDiagForm::LangSet(int language)
{
    setWindowTitle(ByLanguage(language, "Diagnose", "Diagnostic"));
    lb_ChnNr->setText(ByLanguage(language, "Kanalnummer", "Channel Number"));
    lb_Rx->setText(ByLanguage(language, "Empfänger", "Receiver"));
    lb_Tx->setText(ByLanguage(language, "Sender", "Transmitter"));
    lb_SigQ->setText(ByLanguage(language, "Signalqualität", "Signal quality"));
    // The label is in no layout, so it must be fitted to its new text before FormResize centres it
    // by its width.
    lb_SigQ->adjustSize();
    bt_Help->setText(ByLanguage(language, "Hilfe", "Help"));
    lb_Analog->setText(ByLanguage(language, "Analogausgang", "Analog Output"));
    bt_OK->setToolTip(ByLanguage(language, "Diagnosemodus beenden", "Finish diagnostic mode"));
    bt_Help->setEnabled(ProgrammInfo.HelpAvailable != 0);
    lb_Analog->setVisible(AnalogRowShown());
    ed_Analog->setVisible(AnalogRowShown());
    FormResize();
}

int TDiagForm::ChannelGet() const
{
    // The spinner counts from 1 and the module arrays from 0: position 1 gives index 0.
    return UpDown1->Position() - 1;
}

// --- display -----------------------------------------------------------------

void TDiagForm::FormPaint()
{
    const int c = ChannelGet();
    if (Module->ChnMode[c] & ViewBits::ChannelOff) {
        // The colours stay as the last paint left them.
        SetTextIfChanged(ed_Tx, QStringLiteral("OFF"));
        SetTextIfChanged(ed_Rx, QStringLiteral("OFF"));
        DiagCGauge->SetProgress(0);
    } else {
        const int error = Module->ChnError[c];
        DiagCGauge->SetProgress(Module->Signal[c]);
        QString transmitter, receiver;
        // Both texts come from the same error byte and are returned through the last two
        // arguments.
        Module->FaultTexts(static_cast<unsigned char>(error & 0xFF), transmitter, receiver);
        SetTextIfChanged(ed_Tx, transmitter);
        SetTextIfChanged(ed_Rx, receiver);
        // The colour is set in both cases, so a field turns back from red once its own fault bit
        // is gone.
        SetFontColor(ed_Tx, (error & ViewBits::TransmitterFault) ? ColorToQColor(clRed) : WindowTextColor(ed_Tx));
        SetFontColor(ed_Rx, (error & ViewBits::ReceiverFault) ? ColorToQColor(clRed) : WindowTextColor(ed_Rx));
    }
    // The analog output belongs to the device, not to a channel, so it is updated even if the
    // channel is off.
    SetTextIfChanged(ed_Analog, AnalogOutText(Module->AnalogOut));
    // Emitted last, so a receiver finds the fields already updated.
    emit Painted();
}

void TDiagForm::ed_ChnNrDChange()
{
    // A change made while an earlier one is still being sent is picked up
    // by that one: it reads the channel after each of its waits.
    if (!changeRunning_ && Module->SwMinor >= FirstDiagnosableMinor && Module->GetTxMode() == TxChannelCycle) {
        // Guards against nesting: events handled during a wait can change the number and call this
        // handler again.
        changeRunning_ = true;
        SendSelectedChannel();
        changeRunning_ = false;
    }
    // Also runs for a nested change, so the display follows the number while the earlier send is
    // still going on.
    FormPaint();
}

void TDiagForm::SendSelectedChannel()
{
    // Each wait may end the connection (Cancel on the time-out question):
    // then nothing more goes out.
    for (;;) {
        // The cycle is stopped before the selection goes out and started again once the number has
        // settled.
        Module->SetTxMode(TxStop);
        if (ProgrammInfo.Connected == 0)
            return;
        int sent;
        do {
            // Remembered before sending, to notice a change during the wait. If index 1 is being
            // sent and the user moves on to index 2, the comparison fails and 2 is sent next.
            sent = ChannelGet();
            Module->SetDiagChannel(sent);
            if (ProgrammInfo.Connected == 0)
                return;
        } while (ChannelGet() != sent);
        Module->SetTxMode(TxChannelCycle);
        // Restarting the cycle can wait as well. A number changed in that time takes another
        // round, beginning with the stop.
        if (ProgrammInfo.Connected == 0 || ChannelGet() == sent)
            return;
    }
}

// --- size --------------------------------------------------------------------

void TDiagForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    AnchorControls();
    FormResize();
}

void TDiagForm::AnchorControls()
{
    // The gauge grows with the window on all four sides; the panel keeps its
    // distance to the bottom edge.
    const int panelTop = height() - PanelHeight - PanelBottomGap;
    // Moves the panel vertically and keeps its x, which FormResize sets.
    Panel1->move(Panel1->x(), panelTop);
    // At a height of 264 the panel starts at 264 - 150 - 4 = 110, which leaves the gauge 110 - 10
    // - 30 = 70 pixels; at a width of 330 it is 298 wide. The lower limit of 1 keeps the height
    // positive.
    DiagCGauge->setGeometry(GaugeSideGap, GaugeTop, width() - 2 * GaugeSideGap,
                            std::max(1, panelTop - GaugeToPanelGap - GaugeTop));
    lb_SigQ->move(lb_SigQ->x(), SigQTop);
}

void TDiagForm::FormResize()
{
    const int half = width() / 2;
    // Centres the panel: 165 - 145 = 20 at the design width.
    Panel1->move(half - Panel1->width() / 2, Panel1->y());
    lb_SigQ->move(half - lb_SigQ->width() / 2, lb_SigQ->y());
    QFont font = DiagCGauge->font();
    // Half the gauge height, so 35 for a gauge of 70. A pixel size must be above 0, hence the
    // limit.
    font.setPixelSize(std::max(1, DiagCGauge->height() / 2));
    DiagCGauge->setFont(font);
}

// --- closing -----------------------------------------------------------------

void TDiagForm::FormCloseQuery(bool& canClose)
{
    // The message only informs: its answer is not used, and closing goes ahead either way.
    if (ProgrammInfo.DiagExitQuiet == 0)
        CustomMessageDlg(MessageText(MessageId::DiagnosticEnd), mtWarning, TMsgDlgButtons(mbOK) | mbHelp,
                         HelpContext::DiagnosticEnd);
    canClose = true;
}

void TDiagForm::done(int result)
{
    // A form that is not on screen finishes without the message.
    if (isVisible()) {
        bool canClose = true;
        FormCloseQuery(canClose);
        if (!canClose)
            return;
    }
    QDialog::done(result);
}

void TDiagForm::bt_OKClick()
{
    // Closing a visible QDialog leads to reject and so to done, which gives OK the same message as
    // the close box.
    close();
}

void TDiagForm::bt_HelpClick()
{
    THelpSystem::ContextHelp(HelpContext::Diagnostic);
}

void TDiagForm::keyPressEvent(QKeyEvent* event)
{
    // The window has no Cancel button: Escape does not close it.
    if (event->key() == Qt::Key_Escape) {
        // The base class would reject the dialog, and that would bring up the closing message
        // through done.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
