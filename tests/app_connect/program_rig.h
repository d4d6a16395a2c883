#pragma once
#include "platform/widgets/application.h"
#include "platform/widgets/message_dialog.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

class QWidget;

// The whole program under test, offscreen: its nine windows created as the
// program entry creates them, the main window shown, a known zazera.ini in
// the program's directory, and every message dialog recorded. Unanswered
// dialogs run for real; one still open after a while is closed, so that a
// test fails instead of hanging.
class ProgramRig {
public:
    // The help file the main window looks for, so that no warning comes up.
    static bool CreateHelpFile();
    static void RemoveHelpFile();
    // Keeps the application running while the main window closes.
    static void KeepApplicationAfterLastWindow();

    ProgramRig() = default;
    ~ProgramRig();

    // Points COM<comport> at the given device path, writes zazera.ini and
    // starts the windows. Blocking replies are awaited for a shorter time
    // than the program's 1000 ms: the tests are about outcomes, not timing.
    bool Start(int language, const QString& devicePath, int comport = 1, int replyTimeoutMs = 300);
    void Stop();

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
    bool started_ = false;
};

// Runs the action on the next modal dialog once its modal loop runs (the
// call that shows it blocks until the action has closed it).
void WhenModalDialogRuns(std::function<void(QWidget* dialog)> action);
void ClickDialogButton(QWidget* dialog, const QString& name);

// The title a message dialog of this type carries in this language.
QString DialogTitle(TMsgDlgType type, int language);

// QtTest main with the program's own application object, which shows an
// exception escaping an event handler in its error box as the program does.
#define ZAZERA_PROGRAM_TEST_MAIN(TestObject) \
    QTEST_MAIN_WRAPPER(TestObject, QTEST_QAPP_SETUP(TApplication) QTEST_DISABLE_KEYPAD_NAVIGATION)
