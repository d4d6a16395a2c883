#pragma once
#include <QString>

// Button sets of the plain application message box, in the classic values.
constexpr int MB_OK = 0x0;
constexpr int MB_OKCANCEL = 0x1;
constexpr int MB_ABORTRETRYIGNORE = 0x2;
constexpr int MB_YESNOCANCEL = 0x3;
constexpr int MB_YESNO = 0x4;
constexpr int MB_RETRYCANCEL = 0x5;

// The buttons it returns, in the classic values.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// The plain application message box: the text, the caller's caption, the
// button set of flags, no icon and no help. The first button is the default;
// Escape presses Cancel (OK in a box with OK alone) and the close box counts
// as Cancel. Returns the button pressed, 0 when no box could be made. It
// records itself in an active TDialogScript like the message dialog does.
int ApplicationMessageBox(const QString& text, const QString& caption, int flags);
