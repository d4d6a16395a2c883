#pragma once
#include <QString>

// The main window's texts for one language: captions, hints, menu items,
// the connect button's two captions and the not-connected box.
struct TMainWindowTexts {
    QString editor, overview, dataview, diagnostic;
    QString connect, disconnect;
    QString quit;
    QString fileMenu, open, save, saveAs, preferences;
    QString help, about;
    QString hintConnect, hintQuit, hintEditor, hintOverview, hintDataview, hintDiagnostic;
    QString notConnectedText, notConnectedCaption;
    QString helpFileMissing;
};

// German for language 0, English for any other value.
const TMainWindowTexts& MainWindowTexts(int language);

// The help file's name, the same in both languages.
inline constexpr char HelpFileName[] = "ZazERA1_3_14_3de.chm";
