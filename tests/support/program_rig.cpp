/*
 * Runs the program's windows inside the test process, with its ini and help files beside the test
 * executable. ProgramRig::Start sets the port variable, writes the ini file, creates the windows
 * and starts a watch for stuck dialogs, then waits until the main window has settled; Stop takes
 * these down in the opposite order. TProgramSession is the lighter frame: it ties optional
 * recording of help calls to the teardown of the windows.
 */
#include "program_rig.h"

#include "program_state.h"

#include "app/app_windows.h"
#include "app/main_texts.h"
#include "app/trq_main.h"
#include "device/programm_info.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QDialog>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString IniName = QStringLiteral("zazera.ini");
// Written out rather than taken from the program, so that a wrong name there
// shows as a missing help file.
const QString HelpName = QStringLiteral("ZazERA1_3_14_3de.chm");

// The rig's watch looks at the open dialog this often ...
constexpr int StuckWatchMs = 250;
// ... and closes a modal dialog left open this many ticks (5 s).
constexpr int StuckTicks = 20;
// The start-up repaint of the logo comes once, 100 ms after start.
constexpr int StartupRepaintWaitMs = 5000;

// The program-wide state as it is when the program is loaded: the device
// record and the main window's connect texts.
void ResetWholeProgramState()
{
    ResetProgramState();
    ConnectText.clear();
    DisconnectText.clear();
    NotConnectedText.clear();
    NotConnectedCaption.clear();
}

} // namespace

// Removing on entry as well keeps files left by an aborted run out of this test.
TProgramFiles::TProgramFiles() { RemoveBoth(); }
TProgramFiles::~TProgramFiles() { RemoveBoth(); }

// The paths are fixed, so two TProgramFiles objects alive together share the same files, and the
// first to end removes them for both.
QString TProgramFiles::Directory() { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); }
QString TProgramFiles::IniPath() { return Directory() + IniName; }
QString TProgramFiles::HelpPath() { return Directory() + HelpName; }

bool TProgramFiles::WriteIniFile(const QByteArray& text)
{
    QFile file(IniPath());
    // A failed write returns -1 and a partial one a smaller count, so both compare unequal and
    // give false.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

bool TProgramFiles::WriteHelpFile()
{
    QFile file(HelpPath());
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write("help") == 4;
}

void TProgramFiles::WriteIni(const QByteArray& text)
{
    QVERIFY2(WriteIniFile(text), qPrintable("cannot write " + IniPath()));
}

void TProgramFiles::CreateHelpFile() { QVERIFY2(WriteHelpFile(), qPrintable("cannot write " + HelpPath())); }

void TProgramFiles::CreateHelpDirectory()
{
    QVERIFY2(QDir().mkpath(HelpPath()), qPrintable("cannot create " + HelpPath()));
}

bool TProgramFiles::CreateUnreadableHelpFile()
{
    if (!WriteHelpFile())
        return false;
    QFile::setPermissions(HelpPath(), QFileDevice::WriteOwner);
    // Checked rather than assumed: on Unix, root can read the file whatever its permissions, and
    // the result is then false.
    return !QFileInfo(HelpPath()).isReadable();
}

QStringList TProgramFiles::IniLines() const
{
    QFile file(IniPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'));
    // Trimming also takes off the '\r' that splitting a CRLF file at '\n' leaves behind.
    for (QString& line : lines)
        line = line.trimmed();
    // A null QString equals an empty one, so this drops blank lines and the empty piece after the
    // last newline.
    lines.removeAll(QString());
    return lines;
}

void TProgramFiles::RemoveHelpFile()
{
    // QFile::remove does not delete directories, and CreateHelpDirectory may have put one here.
    if (QFileInfo(HelpPath()).isDir())
        QDir(HelpPath()).removeRecursively();
    else
        QFile::remove(HelpPath());
}

void TProgramFiles::RemoveBoth()
{
    QFile::remove(IniPath());
    RemoveHelpFile();
}

// The backend in place before is kept for the destructor to restore, so nested recorders must end
// in reverse order. The lambda holds this object's address, so the recorder has to stay where it
// was built.
THelpRecorder::THelpRecorder()
    : previous_(SetHtmlHelpBackend([this](const QString& file, int command, int data) {
          calls.append({file, command, data});
          return true;
      }))
{
}

THelpRecorder::~THelpRecorder() { SetHtmlHelpBackend(previous_); }

// QCOMPARE finds this by argument-dependent lookup when it reports a mismatch; command 18 is
// printed as 0x12.
char* toString(const THelpCall& call)
{
    return QTest::toString(
        QStringLiteral("HtmlHelp(\"%1\", 0x%2, %3)").arg(call.file).arg(call.command, 0, 16).arg(call.data));
}

void CreateProgramWindows()
{
    // The reset comes first, so that whatever creating the windows stores in this state is kept.
    ResetWholeProgramState();
    CreateApplicationWindows();
}

bool ShowMainWindow()
{
    MainForm->show();
    return QTest::qWaitForWindowExposed(MainForm);
}

void DestroyProgramWindows()
{
    if (!MainForm)
        return;
    // The close handler is not run here; a connected state would otherwise
    // outlive the window in the record.
    ProgrammInfo.Connected = 0;
    DestroyApplicationWindows();
    THelpSystem::SetOnHelp({});
}

QStringList VisibleMenuTitles()
{
    QStringList titles;
    for (QAction* action : MainForm->menuBar()->actions())
        if (action->isVisible())
            titles << action->text();
    // The texts are as the actions hold them, so a mnemonic's '&' is still in the title.
    return titles;
}

void TProgramSession::PrepareApplication()
{
    ProgramRig::KeepApplicationAfterLastWindow();
    SetApplicationTitle(QStringLiteral("ZazERA V1.3"));
}

TProgramSession::TProgramSession(bool recordHelp) : help(recordHelp ? std::make_unique<THelpRecorder>() : nullptr) {}

TProgramSession::~TProgramSession()
{
    // Members are destroyed after this body, so a recorder is still installed during the closing
    // call and the teardown.
    HtmlHelp(QString(), HH_CLOSE_ALL, 0);
    DestroyProgramWindows();
}

// By default Qt quits the application when its last window closes, which would get in the way of
// tests that create the windows anew.
void ProgramRig::KeepApplicationAfterLastWindow() { QApplication::setQuitOnLastWindowClosed(false); }

ProgramRig::~ProgramRig() { Stop(); }

bool ProgramRig::Start(int language, const QString& devicePath, int comport, int replyTimeoutMs)
{
    portVariable_ = QStringLiteral("ZAZERA_COM%1").arg(comport).toLatin1();
    qputenv(portVariable_.constData(), devicePath.toLocal8Bit());
    const QByteArray ini = QStringLiteral("[General]\r\nLanguage=%1\r\nComport=%2\r\nSetFile=\r\nTooltips=1\r\n")
                               .arg(language)
                               .arg(comport)
                               .toLatin1();
    if (!TProgramFiles::WriteIniFile(ini)) {
        error_ = "cannot write " + TProgramFiles::IniPath();
        return false;
    }
    script_ = std::make_unique<TDialogScript>();
    CreateProgramWindows();
    // From here on a failed start still leaves windows for Stop to take down, and the destructor
    // calls Stop too.
    started_ = true;
    // Set after CreateProgramWindows, so that neither its reset nor the window creation can
    // replace the value.
    ProgrammInfo.ReplyTimeout = replyTimeoutMs;
    MainForm->show();
    stuckWatch_.setInterval(StuckWatchMs);
    QObject::connect(&stuckWatch_, &QTimer::timeout, [this] { CloseStuckDialog(); });
    stuckWatch_.start();
    // Let the start-up repaint of the logo pass, so that it cannot come up
    // over a device picture.
    if (!QTest::qWaitForWindowExposed(MainForm)) {
        error_ = "the main window was never shown";
        return false;
    }
    if (!QTest::qWaitFor([] { return !MainForm->Timer2->isActive(); }, StartupRepaintWaitMs)) {
        error_ = "the start-up timer is still running";
        return false;
    }
    return true;
}

void ProgramRig::Stop()
{
    if (!started_)
        return;
    // Cleared at once, so the destructor's call after an explicit Stop does nothing.
    started_ = false;
    stuckWatch_.stop();
    // Start connects the watch each time; a connection left over would count two ticks per
    // interval after a restart and halve the time a dialog may stay open.
    stuckWatch_.disconnect();
    DestroyApplicationWindows();
    script_.reset();
    QFile::remove(TProgramFiles::IniPath());
    qunsetenv(portVariable_.constData());
}

bool ProgramRig::ClickConnect()
{
    // A button the user could not click gives false instead of a click without effect.
    if (!MainForm->bt_Connect->isEnabled() || !MainForm->bt_Connect->isVisible())
        return false;
    QTest::mouseClick(MainForm->bt_Connect, Qt::LeftButton);
    return true;
}

bool ProgramRig::ConnectAndWaitForRead(int timeoutMs)
{
    return ClickConnect() && QTest::qWaitFor([] { return ProgrammInfo.DataComplete; }, timeoutMs);
}

// The first tick that sees a dialog stores it with the count 0, and the 20th tick after that
// closes it: 20 * 250 ms = 5 s. A change to another dialog, or to none, starts the count again.
void ProgramRig::CloseStuckDialog()
{
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog != openDialog_) {
        openDialog_ = dialog;
        openTicks_ = 0;
        return;
    }
    if (!dialog || ++openTicks_ < StuckTicks)
        return;
    ++stuckClosed_;
    // Forgotten, so a dialog that stays open after this is taken as new and gets the full count
    // again.
    openDialog_ = nullptr;
    if (auto* stuck = qobject_cast<QDialog*>(dialog))
        stuck->reject();
}

QString DialogTitle(TMsgDlgType type, int language)
{
    // Any language other than 1 gets the German titles: mtError gives "Error" for 1 and "Fehler"
    // for 0 or 2.
    const bool english = language == 1;
    switch (type) {
    case mtWarning: return english ? "Warning" : "Warnung";
    case mtError: return english ? "Error" : "Fehler";
    case mtInformation: return "Information";
    case mtConfirmation: return english ? "Confirmation" : QString::fromUtf8("Bestätigung");
    case mtCustom: break;
    }
    // Reached for mtCustom, which has no title of its own.
    return ApplicationTitle();
}
