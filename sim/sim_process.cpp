/*
 * Starts the simulator, takes the first line of its standard output as the port path, and later
 * ends it by signal. The path doubles as the mark of success: Started() is true once it is not
 * empty, while a failed Start() leaves its reason in error_. The two output channels stay
 * separate, so a report cannot be mistaken for the port name.
 */
#include "sim/sim_process.h"

#include <QElapsedTimer>
#include <QSignalBlocker>
#include <csignal>

namespace {
constexpr int StartTimeoutMs = 5000;
}

SimProcess::~SimProcess()
{
    // Whoever listens to the process's signals may be half destroyed by now
    // (its members declared after this one): the last words go unheard.
    const QSignalBlocker quiet(process_);
    Stop();
}

bool SimProcess::Start(const QStringList& arguments)
{
    const QString program = qEnvironmentVariable("NVX_SIM");
    if (program.isEmpty()) {
        error_ = QStringLiteral("NVX_SIM names no simulator");
        return false;
    }
    return Start(program, arguments);
}

bool SimProcess::Start(const QString& program, const QStringList& arguments)
{
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.start(program, arguments);
    if (!process_.waitForStarted(StartTimeoutMs)) {
        error_ = QStringLiteral("cannot start %1: %2").arg(program, process_.errorString());
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    // waitForReadyRead() can return on half a line, so the loop goes on with what is left of the
    // five seconds: after 1200 ms the next wait is at most 3800 ms.
    while (!process_.canReadLine() && clock.elapsed() < StartTimeoutMs) {
        if (!process_.waitForReadyRead(static_cast<int>(StartTimeoutMs - clock.elapsed())))
            break;
    }
    if (!process_.canReadLine()) {
        error_ = QStringLiteral("%1 named no port").arg(program);
        return false;
    }
    slavePath_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
    return Started();
}

QStringList SimProcess::ErrorLines()
{
    errorOutput_ += process_.readAllStandardError();
    // Without a line end lastIndexOf() gives -1 and nothing is complete; "a\nb" gives 2, so "a" is
    // returned and "b" waits for its line end.
    const qsizetype complete = errorOutput_.lastIndexOf('\n') + 1;
    QStringList lines = QString::fromLocal8Bit(errorOutput_.left(complete)).split(u'\n');
    lines.removeLast();   // what follows the last line end
    return lines;
}

void SimProcess::Signal(int signalNumber)
{
    // processId() is 0 when nothing runs, and kill() with 0 would signal the caller's whole
    // process group.
    if (process_.state() == QProcess::Running)
        ::kill(static_cast<pid_t>(process_.processId()), signalNumber);
}

bool SimProcess::StopWith(int signalNumber)
{
    if (process_.state() == QProcess::NotRunning)
        return true;
    Signal(signalNumber);
    return process_.waitForFinished(StartTimeoutMs);
}

void SimProcess::Stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(3000)) {
        process_.kill();
        process_.waitForFinished(3000);
    }
}
