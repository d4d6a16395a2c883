/*
 * Builds message dialogs from a text, a type and a set of button flags, and runs them modally.
 * MessageDlg is the full path: CreateMessageDlg turns the flags into button definitions and picks
 * the default and Escape buttons by name, the help context is set on the result, and ShowModal
 * runs it. Before the dialog comes up, ShowModal offers it to the active TDialogScript, which may
 * answer in its place. The application title and the active script are shared program-wide through
 * function-local statics.
 */
#include "platform/widgets/message_dialog.h"

#include "platform/widgets/help_system.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QString& StoredApplicationTitle()
{
    static QString title;
    return title;
}

struct TButtonKind {
    TMsgDlgBtn flag;
    TDialogButton button;
};

// The platform's buttons in their order, with its own (German) captions.
const QList<TButtonKind>& ButtonKinds()
{
    // CreateMessageDlg walks this list from front to back, so its order decides the order on
    // screen: mbNo | mbYes still puts Ja before Nein. The mrNone of the Help entry makes AddButton
    // wire it to the help system.
    static const QList<TButtonKind> kinds = {
        {mbYes, {"Yes", "&Ja", mrYes}},
        {mbNo, {"No", "&Nein", mrNo}},
        {mbOK, {"OK", "OK", mrOk}},
        {mbCancel, {"Cancel", "Abbrechen", mrCancel}},
        {mbAbort, {"Abort", "&Abbrechen", mrAbort}},
        {mbRetry, {"Retry", "&Wiederholen", mrRetry}},
        {mbIgnore, {"Ignore", "&Ignorieren", mrIgnore}},
        {mbAll, {"All", "&Alle", mrAll}},
        {mbNoToAll, {"NoToAll", QString::fromUtf8("N&ein für alle"), mrNoToAll}},
        {mbYesToAll, {"YesToAll", QString::fromUtf8("Ja für a&lle"), mrYesToAll}},
        {mbHelp, {"Help", "&Hilfe", mrNone}},
    };
    return kinds;
}

QString DefaultTitle(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return QStringLiteral("Warnung");
    case mtError: return QStringLiteral("Fehler");
    case mtInformation: return QStringLiteral("Information");
    case mtConfirmation: return QString::fromUtf8("Bestätigung");
    case mtCustom: break;
    }
    return ApplicationTitle();
}

std::optional<QStyle::StandardPixmap> TypeIcon(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return QStyle::SP_MessageBoxWarning;
    case mtError: return QStyle::SP_MessageBoxCritical;
    case mtInformation: return QStyle::SP_MessageBoxInformation;
    case mtConfirmation: return QStyle::SP_MessageBoxQuestion;
    case mtCustom: break;
    }
    return std::nullopt;
}

QString WithDisplayLineBreaks(QString text)
{
    // The pair must go first: "a\r\nb" becomes "a\nb". Replacing the lone '\r' first would leave
    // two breaks.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
}

QLabel* MakeIconLabel(TMsgDlgType type, QWidget* parent)
{
    const auto icon = TypeIcon(type);
    if (!icon)
        return nullptr;
    auto* label = new QLabel(parent);
    label->setObjectName("Image");
    QStyle* style = parent->style();
    const int size = style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, parent);
    label->setPixmap(style->standardIcon(*icon, nullptr, parent).pixmap(size, size));
    label->setAlignment(Qt::AlignTop);
    return label;
}

// Plain text only: a message that happens to look like markup is shown as it
// is. Long lines wrap at half the screen width.
QLabel* MakeTextLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName("Message");
    label->setTextFormat(Qt::PlainText);
    label->setText(WithDisplayLineBreaks(text));
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int maxWidth = screen ? screen->availableGeometry().width() / 2 : 640;
    // Measures the text wrapped at maxWidth, with a height too large to matter. A short message
    // gets a label only two pixels wider than its widest line; a single word too long to wrap is
    // held to maxWidth by the qMin below.
    const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, maxWidth, 1 << 20),
                                                           Qt::TextWordWrap, label->text());
    label->setWordWrap(true);
    label->setFixedWidth(qMin(maxWidth, needed.width() + 2));
    return label;
}

QString DefaultButtonName(TMsgDlgButtons buttons)
{
    // The first match wins: mbYes | mbNo gives Yes, and Abort, Retry and Ignore together give
    // Retry.
    if (buttons & mbOK) return "OK";
    if (buttons & mbYes) return "Yes";
    if (buttons & mbRetry) return "Retry";
    return QString();
}

QString EscapeButtonName(TMsgDlgButtons buttons)
{
    // Cancel goes before No, so Yes, No and Cancel together give Cancel. A lone OK is both default
    // and Escape button; Abort, Retry and Ignore have no Escape button.
    if (buttons & mbCancel) return "Cancel";
    if (buttons & mbNo) return "No";
    if (buttons & mbOK) return "OK";
    return QString();
}

TShownDialog Snapshot(const TMessageDialog& dialog)
{
    TShownDialog shown;
    shown.title = dialog.windowTitle();
    shown.text = dialog.Text();
    shown.type = dialog.Type();
    for (const QPushButton* button : dialog.Buttons()) {
        shown.buttonNames << button->objectName();
        shown.buttonCaptions << button->text();
    }
    shown.defaultButton = dialog.DefaultButton() ? dialog.DefaultButton()->objectName() : QString();
    shown.escapeButton = dialog.EscapeButton() ? dialog.EscapeButton()->objectName() : QString();
    shown.helpContext = dialog.HelpContext();
    return shown;
}

TDialogScript*& ActiveScript()
{
    static TDialogScript* active = nullptr;
    return active;
}

}  // namespace

void SetApplicationTitle(const QString& title) { StoredApplicationTitle() = title; }

QString ApplicationTitle()
{
    const QString& title = StoredApplicationTitle();
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

TMessageDialog::TMessageDialog(const QString& text, TMsgDlgType type, const QList<TDialogButton>& buttons,
                               const QString& defaultButton, const QString& escapeButton)
    : text_(text)
    , type_(type)
{
    setWindowTitle(DefaultTitle(type));
    setModal(true);

    auto* messageRow = new QHBoxLayout;
    messageRow->setSpacing(16);
    if (QLabel* icon = MakeIconLabel(type, this))
        messageRow->addWidget(icon);
    messageRow->addWidget(MakeTextLabel(text, this), 1);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    for (const TDialogButton& definition : buttons)
        buttonRow->addWidget(AddButton(definition));
    buttonRow->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(messageRow);
    layout->addSpacing(8);
    layout->addLayout(buttonRow);

    // Button() searches buttons_, so the lookup has to follow the loop that adds the buttons.
    defaultButton_ = defaultButton.isEmpty() ? nullptr : Button(defaultButton);
    escapeButton_ = escapeButton.isEmpty() ? nullptr : Button(escapeButton);
    if (defaultButton_) {
        defaultButton_->setDefault(true);
        defaultButton_->setFocus();
    }
}

QPushButton* TMessageDialog::AddButton(const TDialogButton& definition)
{
    auto* button = new QPushButton(definition.caption, this);
    button->setObjectName(definition.name);
    const int result = definition.modalResult;
    // The help context is read at the click, not here, because MessageDlg sets it only after the
    // constructor has run.
    if (result == mrNone)
        connect(button, &QPushButton::clicked, this, [this] { THelpSystem::ContextHelp(HelpContext()); });
    else
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    buttons_ << button;
    return button;
}

QPushButton* TMessageDialog::Button(const QString& name) const
{
    for (QPushButton* button : buttons_)
        if (button->objectName() == name)
            return button;
    return nullptr;
}

// Kept in the window property that the F1 routing reads, so F1 and the Help button ask for the
// same topic. A dialog without the property reports 0.
void TMessageDialog::SetHelpContext(int contextId) { setProperty(HelpContextProperty, contextId); }

int TMessageDialog::HelpContext() const { return property(HelpContextProperty).toInt(); }

// QDialog's own reject() would end with 0, which is mrNone here. In a Yes/No dialog the close box
// therefore gives mrCancel (2), while Escape clicks No and gives mrNo (7).
void TMessageDialog::reject() { done(mrCancel); }

void TMessageDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Cancel)) {
        // Without an Escape button the key does nothing (it is not the close box).
        if (escapeButton_)
            escapeButton_->click();
        // Returns before QDialog sees the key, since its handler would call reject() and end the
        // dialog with mrCancel.
        return;
    }
    QDialog::keyPressEvent(event);
}

void TMessageDialog::CentreOnScreen()
{
    // The final size must be known before rect() is used. On an area of 1920 x 1040 at the origin,
    // a 400 x 200 dialog moves to (959 - 199, 519 - 99) = (760, 420).
    adjustSize();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    move(area.center() - rect().center());
}

int TMessageDialog::ShowModal()
{
    // Recorded before an answer is taken, so a dialog that then runs for real is in the record
    // too. The optional is tested, not its value: a queued mrNone (0) also replaces the run.
    if (TDialogScript* script = TDialogScript::Active()) {
        script->Record(Snapshot(*this));
        if (const std::optional<int> answer = script->TakeAnswer())
            return *answer;
    }
    CentreOnScreen();
    return exec();
}

std::unique_ptr<TMessageDialog> CreateMessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    // A QWidget cannot be constructed without a QApplication; a plain QCoreApplication is not
    // enough.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    QList<TDialogButton> shown;
    for (const TButtonKind& kind : ButtonKinds())
        if (buttons & kind.flag)
            shown << kind.button;
    return std::make_unique<TMessageDialog>(text, type, shown, DefaultButtonName(buttons), EscapeButtonName(buttons));
}

int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext)
{
    const std::unique_ptr<TMessageDialog> dialog = CreateMessageDlg(text, type, buttons);
    if (!dialog)
        return mrNone;
    dialog->SetHelpContext(helpContext);
    return dialog->ShowModal();
}

// Remembers the script active so far, which the destructor puts back. Nested instances must
// therefore end in the reverse order of their creation.
TDialogScript::TDialogScript()
    : previous_(ActiveScript())
{
    ActiveScript() = this;
}

TDialogScript::~TDialogScript() { ActiveScript() = previous_; }

TDialogScript* TDialogScript::Active() { return ActiveScript(); }

void TDialogScript::Answer(int modalResult) { answers_.append(modalResult); }

void TDialogScript::Record(const TShownDialog& dialog) { shown_.append(dialog); }

std::optional<int> TDialogScript::TakeAnswer()
{
    if (answers_.isEmpty())
        return std::nullopt;
    return answers_.takeFirst();
}
