#pragma once
#include "modal_dialog_driver.h"
#include "platform/widgets/application.h"
#include "platform/widgets/help_system.h"
#include "platform/widgets/message_dialog.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtTest>
#include <memory>

class QWidget;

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

    // These fail the running test when the file cannot be written.
    void WriteIni(const QByteArray& text);
    void CreateHelpFile();
    // Something in the help file's place that is not a help file to read.
    void CreateHelpDirectory();
    // False when this user (the superuser) can read the file all the same.
    bool CreateUnreadableHelpFile();
    // The INI file's lines without line ends; empty when there is no file.
    QStringList IniLines() const;

    static bool WriteIniFile(const QByteArray& text);
    static bool WriteHelpFile();
    // Whatever is in the help file's place, a directory too.
    static void RemoveHelpFile();
    static void RemoveBoth();
};

// One HTML help call as the program made it.
struct THelpCall {
    QString file;
    int command = 0;
    int data = 0;
    bool operator==(const THelpCall&) const = default;
};
char* toString(const THelpCall& call);

// Records every HTML help call instead of handing it to the help window.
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
// program-wide state as it is when the program is loaded. The windows are
// only created; any dialog the main window's constructor shows needs an
// answer queued in an active TDialogScript beforehand.
void CreateProgramWindows();
// Shows the main window and waits until it has been painted once.
bool ShowMainWindow();
// Destroys the windows without closing them (so nothing is written) and
// detaches the help event from the destroyed window.
void DestroyProgramWindows();

// The titles of the main window's visible menus, in order.
QStringList VisibleMenuTitles();

// What every test function of the program's windows starts from and leaves
// behind: an empty program directory, a dialog script that records the
// message dialogs, and optionally a recorder of the HTML help calls. At the
// end the help window is closed and the windows destroyed before the rest
// goes.
class TProgramSession {
public:
    // Once per test executable: the application outlives its windows.
    static void PrepareApplication();

    explicit TProgramSession(bool recordHelp = false);
    ~TProgramSession();
    TProgramSession(const TProgramSession&) = delete;
    TProgramSession& operator=(const TProgramSession&) = delete;

    TProgramFiles files;
    // Reset it to let the message dialogs run for real.
    std::unique_ptr<TDialogScript> script = std::make_unique<TDialogScript>();
    std::unique_ptr<THelpRecorder> help;
};

// The whole program under test, offscreen: its nine windows created as the
// program entry creates them, the main window shown, a known zazera.ini in
// the program's directory, and every message dialog recorded. Unanswered
// dialogs run for real; one still open after a while is closed, so that a
// test fails instead of hanging.
class ProgramRig {
public:
    // The help file the main window looks for, so that no warning comes up.
    static bool CreateHelpFile() { return TProgramFiles::WriteHelpFile(); }
    static void RemoveHelpFile() { TProgramFiles::RemoveHelpFile(); }
    // Keeps the application running while the main window closes.
    static void KeepApplicationAfterLastWindow();

    ProgramRig() = default;
    ~ProgramRig();

    // Points COM<comport> at the given device path, writes zazera.ini and
    // starts the windows. Blocking replies are awaited for a shorter time
    // than the program's 1000 ms: the tests are about outcomes, not timing.
    bool Start(int language, const QString& devicePath, int comport = 1, int replyTimeoutMs = 300);
    void Stop();
    // Why Start() failed.
    QString Error() const { return error_; }

    // A user's click on the connect button (through the application's event
    // handling, so an exception would end up in the program's error box).
    bool ClickConnect();
    // Connects and waits until the first read of the device's configuration
    // memory has completed.
    bool ConnectAndWaitForRead(int timeoutMs = 15000);

    TDialogScript& Script() { return *script_; }
    const QList<TShownDialog>& Shown() const { return script_->Shown(); }
    // Dialogs that no test answer was queued for and that had to be closed.
    int StuckDialogsClosed() const { return stuckClosed_; }

private:
    void CloseStuckDialog();

    std::unique_ptr<TDialogScript> script_;
    QTimer stuckWatch_;
    QWidget* openDialog_ = nullptr;
    int openTicks_ = 0;
    int stuckClosed_ = 0;
    QByteArray portVariable_;
    QString error_;
    bool started_ = false;
};

// The title a message dialog of this type carries in this language.
QString DialogTitle(TMsgDlgType type, int language);

// QtTest main with the program's own application object, which shows an
// exception escaping an event handler in its error box as the program does.
#define ZAZERA_PROGRAM_TEST_MAIN(TestObject)                                                                           \
    QTEST_MAIN_WRAPPER(TestObject, QTEST_QAPP_SETUP(TApplication) QTEST_DISABLE_KEYPAD_NAVIGATION)
