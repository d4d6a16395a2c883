/*
 * Creates the platform's message dialog, puts English words on its title and buttons when
 * ProgrammInfo.Language is 1, then attaches the help context and shows it modally. With another
 * Language value the title and captions stay as CreateMessageDlg made them.
 */
#include "shell/custom_dialog.h"

#include "device/programm_info.h"

#include <QPushButton>

namespace {

void SetEnglishTitle(TMessageDialog& dialog)
{
    switch (dialog.Type()) {
    case mtWarning: dialog.setWindowTitle("Warning"); break;
    case mtError: dialog.setWindowTitle("Error"); break;
    case mtInformation: dialog.setWindowTitle("Information"); break;
    case mtConfirmation: dialog.setWindowTitle("Confirmation"); break;
    case mtCustom: break;  // keeps the application title
    }
}

// Only the buttons the program passes get English captions; OK reads the
// same in both languages.
void SetEnglishCaptions(TMessageDialog& dialog)
{
    // An ampersand marks the shortcut letter, so Yes answers to Alt+Y.
    static const std::pair<const char*, const char*> captions[] = {
        {"Yes", "&Yes"}, {"No", "&No"}, {"Retry", "&Retry"}, {"Help", "&Help"}};
    // Buttons are looked up by object name; one that this dialog lacks gives null and is skipped.
    for (const auto& [name, caption] : captions)
        if (QPushButton* button = dialog.findChild<QPushButton*>(name))
            button->setText(caption);
}

}  // namespace

int CustomMessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext)
{
    const std::unique_ptr<TMessageDialog> dialog = CreateMessageDlg(text, type, buttons);
    if (!dialog)
        return mrNone;
    if (ProgrammInfo.Language == 1) {
        SetEnglishTitle(*dialog);
        SetEnglishCaptions(*dialog);
    }
    dialog->SetHelpContext(helpContext);
    return dialog->ShowModal();
}
