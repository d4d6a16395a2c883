/*
 * Runs the real application windows on a serial port chosen through an environment variable, which
 * is set before each connect. Connecting and disconnecting share one button handler, so the code
 * checks Connected() before it clicks.
 */
#include "bench_program.h"

#include "event_loop_waits.h"
#include "app/app_windows.h"
#include "app/main_texts.h"
#include "app/trq_main.h"
#include "device/programm_info.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {
constexpr int ReadTimeoutMs = 20000;
}

BenchProgram::BenchProgram(const QString& port)
{
    qputenv("ZAZERA_COM1", port.toLocal8Bit());
    // Answers the help-file warning when there is no help file.
    if (!QFile::exists(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(HelpFileName))))
        script.Answer(mrOk);
    // The answer to the help-file warning has to be in the script by now, since a modal dialog
    // would otherwise wait for a user.
    CreateApplicationWindows();
    ProgrammInfo.Comport = 1;
    MainForm->show();
}

BenchProgram::~BenchProgram()
{
    if (Connected())
        ClickConnect();
    DestroyApplicationWindows();
}

void BenchProgram::ClickConnect() { MainForm->bt_ConnectClick(); }

bool BenchProgram::Connected() const { return ProgrammInfo.Connected != 0; }

bool BenchProgram::ConnectTo(const QString& port)
{
    // Without this the click below would disconnect instead of connecting to the new port.
    if (Connected())
        ClickConnect();
    qputenv("ZAZERA_COM1", port.toLocal8Bit());
    ClickConnect();
    // A failed connect returns false at once instead of waiting out the read time-out.
    return Connected() && RunEventsUntil([] { return ProgrammInfo.DataComplete; }, ReadTimeoutMs);
}
