/*
 * Builds a complete set of window texts for each of two languages and hands out a reference to the
 * one that fits the language number. The sets live until the program ends, so a reference stays
 * valid after a change of language, but it goes on showing the old one until the function is asked
 * again. A text added to one builder needs its counterpart in the other: a field left out is an
 * empty string, with no error.
 */
#include "app/main_texts.h"

namespace {

TMainWindowTexts German()
{
    TMainWindowTexts t;
    t.editor = QStringLiteral("Programmierung");
    t.overview = QStringLiteral("Online-Übersicht");
    t.dataview = QStringLiteral("Stammdaten-Anzeige");
    t.diagnostic = QStringLiteral("Geräte-Diagnose");
    // Both captions belong to the same button; bt_ConnectClick puts the second one on it once the
    // port is open.
    t.connect = QStringLiteral("Verbindung herstellen");
    t.disconnect = QStringLiteral("Verbindung trennen");
    t.quit = QStringLiteral("Beenden");
    // The ampersand makes the next letter the access key, here D. Entries of one menu need
    // different letters, which is why the one for saving under a new name uses U, with S already
    // taken.
    t.fileMenu = QStringLiteral("&Datei");
    t.open = QStringLiteral("&Öffnen");
    t.save = QStringLiteral("&Speichern");
    t.saveAs = QStringLiteral("Speichern &unter...");
    t.preferences = QStringLiteral("&Einstellungen...");
    t.help = QStringLiteral("Hilfe");
    t.about = QStringLiteral("Info");
    t.hintConnect = QStringLiteral("Verbindung zum Gerät aufbauen / trennen");
    t.hintQuit = QStringLiteral("Programm beenden");
    t.hintEditor = QStringLiteral("Geräteeinstellungen verändern");
    t.hintOverview = QStringLiteral("Aktuelle Gerätezustände anzeigen");
    t.hintDataview = QStringLiteral("Zeigt Produktinformationen an");
    t.hintDiagnostic = QStringLiteral("Geräte-Diagnose starten");
    t.notConnectedText = QStringLiteral("Kein Gerät angeschlossen oder connected");
    t.notConnectedCaption = QStringLiteral("Fehler");
    // Ends in a colon and a space so that a file name can follow directly; the English text does
    // the same.
    t.helpFileMissing = QStringLiteral("Hilfedatei nicht vorhanden: ");
    return t;
}

TMainWindowTexts English()
{
    TMainWindowTexts t;
    t.editor = QStringLiteral("Programming Editor");
    t.overview = QStringLiteral("Online Overview");
    t.dataview = QStringLiteral("Device Data");
    t.diagnostic = QStringLiteral("Diagnostic");
    t.connect = QStringLiteral("Connect");
    t.disconnect = QStringLiteral("Disconnect");
    t.quit = QStringLiteral("Quit");
    t.fileMenu = QStringLiteral("&File");
    t.open = QStringLiteral("&Open");
    t.save = QStringLiteral("&Save");
    // The access key is A, because S belongs to the plain save entry.
    t.saveAs = QStringLiteral("Save &as...");
    t.preferences = QStringLiteral("&Preferences...");
    t.help = QStringLiteral("Help");
    t.about = QStringLiteral("About");
    t.hintConnect = QStringLiteral("Connect / disconnect to TRQ device");
    t.hintQuit = QStringLiteral("Exit program");
    t.hintEditor = QStringLiteral("Change device setup");
    t.hintOverview = QStringLiteral("Show device overview");
    t.hintDataview = QStringLiteral("Show production data");
    t.hintDiagnostic = QStringLiteral("Start diagnostic mode");
    t.notConnectedText = QStringLiteral("No device / not connected");
    t.notConnectedCaption = QStringLiteral("Error");
    t.helpFileMissing = QStringLiteral("Help file is missing: ");
    return t;
}

} // namespace

const TMainWindowTexts& MainWindowTexts(int language)
{
    // Both sets are built on the first call, whichever is asked for, and later calls only choose
    // between them.
    static const TMainWindowTexts german = German();
    static const TMainWindowTexts english = English();
    return language == 0 ? german : english;
}
