#pragma once
#include <QDialog>
#include <QFlags>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QPushButton;

// The platform's standard message dialog: an icon for the dialog type, the
// message text and a row of buttons, with the platform's German titles and
// captions. It is a dialog of our own rather than QMessageBox because the
// Help button must leave it open and the close box must give Cancel.

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// The eleven buttons, in the order they appear in the dialog.
enum TMsgDlgBtn {
    mbYes = 0x001,
    mbNo = 0x002,
    mbOK = 0x004,
    mbCancel = 0x008,
    mbAbort = 0x010,
    mbRetry = 0x020,
    mbIgnore = 0x040,
    mbAll = 0x080,
    mbNoToAll = 0x100,
    mbYesToAll = 0x200,
    mbHelp = 0x400,
};
Q_DECLARE_FLAGS(TMsgDlgButtons, TMsgDlgBtn)
Q_DECLARE_OPERATORS_FOR_FLAGS(TMsgDlgButtons)

// The modal result of the button that closed a dialog; mrNone also stands
// for "no dialog could be made".
enum TModalResult {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
};

// The application title that custom dialogs carry; the application name
// until the program sets one.
void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

// One button of a message dialog: its object name, caption and the modal
// result it closes the dialog with. A button with the result mrNone is a Help
// button: it asks the help system for the dialog's help context and leaves
// the dialog open.
struct TDialogButton {
    QString name;
    QString caption;
    int modalResult;
};

class TMessageDialog : public QDialog {
    Q_OBJECT
public:
    // defaultButton and escapeButton name buttons of the list; an empty or
    // unknown name means none.
    TMessageDialog(const QString& text, TMsgDlgType type, const QList<TDialogButton>& buttons,
                   const QString& defaultButton, const QString& escapeButton);

    QString Text() const { return text_; }
    TMsgDlgType Type() const { return type_; }

    void SetHelpContext(int contextId);
    int HelpContext() const;

    QPushButton* Button(const QString& name) const;
    QList<QPushButton*> Buttons() const { return buttons_; }
    QPushButton* DefaultButton() const { return defaultButton_; }
    QPushButton* EscapeButton() const { return escapeButton_; }

    // Centres the dialog on the screen, runs it modally and returns the
    // modal result; a scripted answer (TDialogScript) replaces the modal run.
    int ShowModal();

public slots:
    // The close box.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* AddButton(const TDialogButton& definition);
    void CentreOnScreen();

    QString text_;
    TMsgDlgType type_;
    QList<QPushButton*> buttons_;
    QPushButton* defaultButton_ = nullptr;
    QPushButton* escapeButton_ = nullptr;
};

// The platform's dialog for a text, a type and a set of buttons; nullptr when
// no dialog can be made (there is no widget application).
std::unique_ptr<TMessageDialog> CreateMessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons);

// Creates, shows and destroys the platform's dialog in one call; mrNone when
// no dialog could be made.
int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext);

// What a message dialog showed when it was run: the title, the message text
// as handed over (line breaks as given), the buttons' object names and
// captions in their order, the default and Escape buttons' names.
struct TShownDialog {
    QString title;
    QString text;
    TMsgDlgType type = mtCustom;
    QStringList buttonNames;
    QStringList buttonCaptions;
    QString defaultButton;
    QString escapeButton;
    int helpContext = 0;
};

// The message layer's test seam. While an instance exists every message
// dialog (and the plain application message box) records what it shows; when
// an answer is queued the dialog returns it instead of running its modal loop,
// otherwise it runs for real. Instances nest; the newest one is active.
class TDialogScript {
public:
    TDialogScript();
    ~TDialogScript();
    TDialogScript(const TDialogScript&) = delete;
    TDialogScript& operator=(const TDialogScript&) = delete;

    // Queues the result of a coming dialog; answers are used in order.
    void Answer(int modalResult);
    int PendingAnswers() const { return static_cast<int>(answers_.size()); }
    const QList<TShownDialog>& Shown() const { return shown_; }

    static TDialogScript* Active();

    void Record(const TShownDialog& dialog);
    std::optional<int> TakeAnswer();

private:
    QList<int> answers_;
    QList<TShownDialog> shown_;
    TDialogScript* previous_;
};
