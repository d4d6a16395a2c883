#pragma once
#include <QList>
#include <QString>
#include <optional>

class QPrinter;
class QWidget;

// The platform's file and print dialogs. The program runs Qt's own
// (non-native) dialogs; a TFileDialogScript answers them in tests.

enum class TFileDialogKind { Save, Open, Print };

// What a file dialog is asked to show. filter is one entry in Qt's form,
// "Setup-Files (*.set)".
struct TFileDialogRequest {
    TFileDialogKind kind = TFileDialogKind::Save;
    QString caption;
    QString fileName;   // the start name
    QString filter;
    bool confirmOverwrite = false;  // save only: the dialog itself asks
    bool placesBar = true;          // the side list of places beside the files
};

// The chosen file name, or nothing when the dialog was cancelled. The open
// dialog accepts names of files that do not exist; the caller checks.
std::optional<QString> ExecuteSaveDialog(QWidget* parent, const TFileDialogRequest& request);
std::optional<QString> ExecuteOpenDialog(QWidget* parent, const TFileDialogRequest& request);

// Runs the print dialog for one copy on the printer; false when cancelled.
bool ExecutePrintDialog(QWidget* parent, QPrinter& printer);

// The file dialogs' test seam, like the message dialogs' TDialogScript:
// while an instance exists every file and print dialog records its request
// and takes the next queued answer instead of running (none queued: it
// counts as cancelled). A print dialog's answer is the PDF file that the
// printer then prints into. Instances nest; the newest one is active.
class TFileDialogScript {
public:
    TFileDialogScript();
    ~TFileDialogScript();
    TFileDialogScript(const TFileDialogScript&) = delete;
    TFileDialogScript& operator=(const TFileDialogScript&) = delete;

    void AnswerFileName(const QString& fileName) { answers_.append(fileName); }
    void AnswerCancel() { answers_.append(std::nullopt); }
    int PendingAnswers() const { return static_cast<int>(answers_.size()); }
    const QList<TFileDialogRequest>& Shown() const { return shown_; }

    static TFileDialogScript* Active();
    std::optional<QString> Take(const TFileDialogRequest& request);

private:
    QList<std::optional<QString>> answers_;
    QList<TFileDialogRequest> shown_;
    TFileDialogScript* previous_;
};
