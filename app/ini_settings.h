#pragma once
#include <QString>

// The program's INI file "zazera.ini": section "General" with the keys
// "Language", "Comport", "SetFile" and "Tooltips" of ProgrammInfo.

// Where the INI file lives: in the program's directory whenever a zazera.ini
// is there (also a write-protected one) or the directory can be written;
// only a program directory that cannot be written and holds no zazera.ini
// sends it to the user's configuration directory (".../zazera/zazera.ini",
// created here).
QString IniFilePath(const QString& exePath);

// Fills Language, Comport, SetFile and Tooltips of ProgrammInfo from the
// file; a missing file, section or key, or a value that is not an integer
// where one is expected, gives the default, and out-of-range values are
// pulled back to it.
void LoadIniSettings(const QString& iniPath);

// Writes the four values into the file in place, leaving everything else in
// it as it was. A value the file cannot hold is left out and keeps its old
// value there, the others are written. False when a value was left out or
// the file could not be written.
bool SaveIniSettings(const QString& iniPath);

// SaveIniSettings, and the warning "Unable to save INI File to disk" when it
// fails. The program goes on either way.
void SaveIniFileWithWarning(const QString& iniPath);
