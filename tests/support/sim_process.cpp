/*
 * Starts the simulator and takes the first line of its output as the path of its pseudo-terminal.
 * The path stays empty when the start or the wait for that line fails.
 */
#include "sim_process.h"

#include <csignal>

SimProcess::SimProcess(const QStringList& arguments)
{
    const QString program = qEnvironmentVariable("NVX_SIM");
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(program, arguments);
    if (!process_.waitForStarted(5000))
        return;
    // Output may arrive in pieces, so the wait repeats until a whole line is there.
    while (!process_.canReadLine()) {
        if (!process_.waitForReadyRead(5000))
            return;
    }
    slavePath_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
}

SimProcess::~SimProcess()
{
    Stop();
}

void SimProcess::Signal(int signalNumber)
{
    if (process_.state() == QProcess::Running)
        ::kill(static_cast<pid_t>(process_.processId()), signalNumber);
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
