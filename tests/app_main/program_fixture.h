#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/widgets/help_system.h"

// What the main window finds in the program's directory (the directory of
// this test executable): the INI file and the help file. A test creates the
// ones it wants; both are removed again when the object goes, so every test
// starts from an empty directory as far as the program is concerned.
class TProgramFiles {
public:
    TProgramFiles();
    ~TProgramFiles();
    TProgramFiles(const TProgramFiles&) = delete;
    TProgramFiles& operator=(const TProgramFiles&) = delete;

    // With the trailing separator, as the program keeps it.
    static QString Directory();
    static QString IniPath();
    static QString HelpPath();

    void WriteIni(const QByteArray& text);
    // The INI file's lines without line ends; empty when there is no file.
    QStringList IniLines() const;
    void CreateHelpFile();
    void RemoveHelpFile();
    static void RemoveBoth();
};

// One HTML help call as the program made it.
struct THelpCall {
    QString file;
    int command = 0;
    int data = 0;
    bool operator==(const THelpCall&) const = default;
};

// Records every HTML help call instead of handing it to the desktop viewer.
class THelpRecorder {
public:
    THelpRecorder();
    ~THelpRecorder();
    THelpRecorder(const THelpRecorder&) = delete;
    THelpRecorder& operator=(const THelpRecorder&) = delete;

    QList<THelpCall> calls;

private:
    THtmlHelpBackend previous_;
};

// The program's windows as the program entry makes them, starting from the
// program-wide record's load state. The windows are only created; any
// dialog the main window's constructor shows needs an answer queued in an
// active TDialogScript beforehand.
void CreateProgramWindows();
// Shows the main window and waits until it has been painted once.
bool ShowMainWindow();
// Destroys the windows without closing them (so nothing is written) and
// detaches the help event from the destroyed window.
void DestroyProgramWindows();

char* toString(const THelpCall& call);
