#pragma once
#include "platform/widgets/message_dialog.h"

#include <QString>

// The program's modal message dialog: the platform's dialog for the text,
// type and buttons, with English titles and button captions when the user
// interface is English (Language exactly 1) and the help context that its
// Help button opens. Returns the modal result, 0 when no dialog could be made.
int CustomMessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext);
