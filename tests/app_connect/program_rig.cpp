/*
 * Runs the program's windows inside a test. Start() puts the device path into the environment and
 * the language and port into zazera.ini before it creates the windows; Stop() removes windows,
 * file and variable again. In between a timer closes modal dialogs that nobody answers, and the
 * free functions let a test act on a dialog while the call that opened it is still blocked.
 */
#include "program_rig.h"

#include "app/app_windows.h"
#include "app/main_texts.h"
#include "app/trq_main.h"
#include "device/programm_info.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>

namespace {

QString ProgramFile(const QString& name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

bool WriteIniFile(int language, int comport)
{
    QFile ini(ProgramFile("zazera.ini"));
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return ini.write(QStringLiteral("[General]\r\nLanguage=%1\r\nComport=%2\r\nSetFile=\r\nTooltips=1\r\n")
                  .arg(language)
                  .arg(comport)
                  .toLatin1())
           > 0;
}

// A modal dialog left open this many watch ticks (250 ms) is closed.
constexpr int StuckTicks = 20;

} // namespace

bool ProgramRig::CreateHelpFile()
{
    QFile help(ProgramFile(HelpFileName));
    return help.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void ProgramRig::RemoveHelpFile()
{
    QFile::remove(ProgramFile(HelpFileName));
}

void ProgramRig::KeepApplicationAfterLastWindow()
{
    QApplication::setQuitOnLastWindowClosed(false);
}

ProgramRig::~ProgramRig()
{
    Stop();
}

bool ProgramRig::Start(int language, const QString& devicePath, int comport, int replyTimeoutMs)
{
    portVariable_ = QStringLiteral("ZAZERA_COM%1").arg(comport).toLatin1();
    qputenv(portVariable_.constData(), devicePath.toLocal8Bit());
    if (!WriteIniFile(language, comport))
        return false;
    // The record as it is when the program is loaded.
    ProgrammInfo = tProgrammInfo{};
    // The script is made before the windows and dropped after them in Stop(), so it exists for the
    // whole of their lifetime.
    script_ = std::make_unique<TDialogScript>();
    CreateApplicationWindows();
    started_ = true;
    ProgrammInfo.ReplyTimeout = replyTimeoutMs;
    MainForm->show();
    stuckWatch_.setInterval(250);
    QObject::connect(&stuckWatch_, &QTimer::timeout, [this] { CloseStuckDialog(); });
    stuckWatch_.start();
    // The start-up repaint of the logo comes once, 100 ms after start; let
    // it pass so that it cannot come up over a device picture.
    return QTest::qWaitForWindowExposed(MainForm)
        && QTest::qWaitFor([] { return !MainForm->Timer2->isActive(); }, 5000);
}

void ProgramRig::Stop()
{
    if (!started_)
        return;
    started_ = false;
    stuckWatch_.stop();
    // Start() connects again; an old connection left in place would count every tick twice after a
    // restart.
    stuckWatch_.disconnect();
    DestroyApplicationWindows();
    script_.reset();
    QFile::remove(ProgramFile("zazera.ini"));
    qunsetenv(portVariable_.constData());
}

bool ProgramRig::ClickConnect()
{
    if (!MainForm->bt_Connect->isEnabled() || !MainForm->bt_Connect->isVisible())
        return false;
    QTest::mouseClick(MainForm->bt_Connect, Qt::LeftButton);
    return true;
}

bool ProgramRig::ConnectAndWaitForRead(int timeoutMs)
{
    return ClickConnect() && QTest::qWaitFor([] { return ProgrammInfo.DataComplete; }, timeoutMs);
}

void ProgramRig::CloseStuckDialog()
{
    QWidget* dialog = QApplication::activeModalWidget();
    // The tick that first sees a dialog only notes it; the twentieth after that closes it, so 20 x
    // 250 ms = 5 s pass from first sight. A change of dialog starts the count anew.
    if (dialog != openDialog_) {
        openDialog_ = dialog;
        openTicks_ = 0;
        return;
    }
    if (!dialog || ++openTicks_ < StuckTicks)
        return;
    ++stuckClosed_;
    openDialog_ = nullptr;
    if (auto* stuck = qobject_cast<QDialog*>(dialog))
        stuck->reject();
}

// Call it before the code that opens the dialog, since a modal exec() returns only when the dialog
// closes; the timer still fires inside the dialog's own event loop.
void WhenModalDialogRuns(std::function<void(QWidget* dialog)> action)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before the action, so that events handled within it cannot start it again;
        // deleteLater() because this runs inside the timer's own signal.
        poll->stop();
        poll->deleteLater();
        action(dialog);
    });
    poll->start();
}

void ClickDialogButton(QWidget* dialog, const QString& name)
{
    auto* button = dialog->findChild<QPushButton*>(name);
    // QVERIFY2 returns from this helper only; the calling test goes on with the failure recorded.
    QVERIFY2(button, qPrintable("the dialog has no button " + name));
    QTest::mouseClick(button, Qt::LeftButton);
}

QString DialogTitle(TMsgDlgType type, int language)
{
    // Any language but 1 gets the German titles; mtCustom leaves the switch and takes the
    // application's own title.
    const bool english = language == 1;
    switch (type) {
    case mtWarning: return english ? "Warning" : "Warnung";
    case mtError: return english ? "Error" : "Fehler";
    case mtInformation: return "Information";
    case mtConfirmation: return english ? "Confirmation" : QString::fromUtf8("Bestätigung");
    case mtCustom: break;
    }
    return ApplicationTitle();
}
