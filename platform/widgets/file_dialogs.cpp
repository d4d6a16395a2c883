/*
 * Runs the save, open and print dialogs, or lets an active script answer in their place. Save and
 * open share one routine and differ in the request's kind; print follows its own path. Scripts
 * form a chain through a single static pointer, which each entry point consults before it creates
 * a dialog.
 */
#include "platform/widgets/file_dialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// Returns a reference to the one shared slot, so the script's constructor and destructor can
// assign through it.
TFileDialogScript*& ActiveScript()
{
    static TFileDialogScript* active = nullptr;
    return active;
}

// Qt's dialog has no option for it: its side list is hidden. Its places are
// left as they are, since the dialog keeps them in the user's settings for
// every later dialog when it closes.
void HidePlacesBar(QFileDialog& dialog)
{
    // The side list is a child widget only in Qt's own dialog, so DontUseNativeDialog has to be
    // set before this lookup.
    if (auto* sidebar = dialog.findChild<QWidget*>(QStringLiteral("sidebar")))
        sidebar->hide();
}

std::optional<QString> RunFileDialog(QWidget* parent, const TFileDialogRequest& request)
{
    if (TFileDialogScript* script = TFileDialogScript::Active())
        return script->Take(request);
    QFileDialog dialog(parent, request.caption, request.fileName, request.filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const bool save = request.kind == TFileDialogKind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The overwrite question stays off for an open request even when confirmOverwrite is set.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(save && request.confirmOverwrite));
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (!request.placesBar)
        HidePlacesBar(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

}  // namespace

std::optional<QString> ExecuteSaveDialog(QWidget* parent, const TFileDialogRequest& request)
{
    // The kind is set on a copy, so whatever the caller put there has no effect.
    TFileDialogRequest save = request;
    save.kind = TFileDialogKind::Save;
    return RunFileDialog(parent, save);
}

std::optional<QString> ExecuteOpenDialog(QWidget* parent, const TFileDialogRequest& request)
{
    TFileDialogRequest open = request;
    open.kind = TFileDialogKind::Open;
    return RunFileDialog(parent, open);
}

bool ExecutePrintDialog(QWidget* parent, QPrinter& printer)
{
    // Set ahead of the script check so that both paths start from one copy.
    printer.setCopyCount(1);
    if (TFileDialogScript* script = TFileDialogScript::Active()) {
        TFileDialogRequest request;
        request.kind = TFileDialogKind::Print;
        const std::optional<QString> pdf = script->Take(request);
        if (!pdf)
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(*pdf);
        return true;
    }
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

TFileDialogScript::TFileDialogScript() : previous_(ActiveScript()) { ActiveScript() = this; }

// Restoring the saved pointer keeps the chain right only if scripts are destroyed in reverse order
// of creation.
TFileDialogScript::~TFileDialogScript() { ActiveScript() = previous_; }

TFileDialogScript* TFileDialogScript::Active() { return ActiveScript(); }

std::optional<QString> TFileDialogScript::Take(const TFileDialogRequest& request)
{
    // Recorded before the queue is checked, so an unanswered request still appears in Shown.
    shown_.append(request);
    if (answers_.isEmpty())
        return std::nullopt;
    return answers_.takeFirst();
}
