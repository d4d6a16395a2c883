#pragma once
#include <QString>
#include <QStringList>

class QWidget;

// Every window of the program (and each page or mode of one that has
// several), by a name of its own: "main window", "editor General page",
// "overview detail", ...
QStringList ProgramWindowNames();

// Prepares the named window in the current language the way the program does
// before it shows it, as for a device with eight channels, pulse control and
// the newest software (so that every control of it is shown), shows it
// without a modal loop and waits until it is exposed. The program's windows
// must exist (CreateProgramWindows). nullptr for an unknown name or a window
// that never came up.
QWidget* OpenProgramWindow(const QString& name);
