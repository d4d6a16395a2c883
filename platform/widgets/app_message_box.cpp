/*
 * Builds a modal box from a flags value: the flags choose a button list, the list settles the
 * default and Escape buttons, and the dialog's own result goes back to the caller.
 */
#include "platform/widgets/app_message_box.h"

#include "platform/widgets/message_dialog.h"

#include <QApplication>

namespace {

const TDialogButton OkButton{"OK", "OK", IDOK};
const TDialogButton CancelButton{"Cancel", "Cancel", IDCANCEL};
const TDialogButton AbortButton{"Abort", "&Abort", IDABORT};
const TDialogButton RetryButton{"Retry", "&Retry", IDRETRY};
const TDialogButton IgnoreButton{"Ignore", "&Ignore", IDIGNORE};
const TDialogButton YesButton{"Yes", "&Yes", IDYES};
const TDialogButton NoButton{"No", "&No", IDNO};

// The box's own captions are English in both languages of the program.
QList<TDialogButton> ButtonSet(int flags)
{
    // Higher bits are ignored: 0x24 masks to 4, Yes and No. A value without a case, such as 6,
    // gets OK alone.
    switch (flags & 0xF) {
    case MB_OKCANCEL: return {OkButton, CancelButton};
    case MB_ABORTRETRYIGNORE: return {AbortButton, RetryButton, IgnoreButton};
    case MB_YESNOCANCEL: return {YesButton, NoButton, CancelButton};
    case MB_YESNO: return {YesButton, NoButton};
    case MB_RETRYCANCEL: return {RetryButton, CancelButton};
    default: return {OkButton};
    }
}

QString EscapeButtonName(const QList<TDialogButton>& buttons)
{
    // Cancel wins wherever it stands in the list. Yes/No and Abort/Retry/Ignore have none, so
    // their name stays empty.
    for (const TDialogButton& button : buttons)
        if (button.modalResult == IDCANCEL)
            return button.name;
    return buttons.size() == 1 ? buttons.first().name : QString();
}

}  // namespace

int ApplicationMessageBox(const QString& text, const QString& caption, int flags)
{
    // Widgets need a QApplication; the cast also fails for a plain QCoreApplication.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return 0;
    const QList<TDialogButton> buttons = ButtonSet(flags);
    TMessageDialog box(text, mtCustom, buttons, buttons.first().name, EscapeButtonName(buttons));
    box.setWindowTitle(caption);
    return box.ShowModal();
}
