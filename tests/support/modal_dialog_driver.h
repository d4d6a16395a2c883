#pragma once
#include <QString>
#include <Qt>
#include <functional>

class QWidget;

// Acts on the next modal dialog once its modal loop is running, the way a
// user would: the call that shows the dialog blocks until the action has
// closed it. A dialog the action left open is ended with the result -1 after
// a while, so that a test fails instead of hanging; a dialog that never comes
// is given up on quietly (the test's own checks then fail).
void WhenModalDialogRuns(std::function<void(QWidget* dialog)> action);
// A user's click on the dialog's button with this object name.
void ClickDialogButton(QWidget* dialog, const QString& name);
// A user's key press on the dialog's focus widget (or the dialog itself).
void PressDialogKey(QWidget* dialog, Qt::Key key);
