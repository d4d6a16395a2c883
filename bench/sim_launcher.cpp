/*
 * Starts the simulator as a child process, takes the port path from its first output line and ends
 * the process on destruction. A failure leaves its text in error_ and no path.
 */
#include "sim_launcher.h"

SimLauncher::SimLauncher(const QString& program, const QStringList& arguments)
{
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(program, arguments);
    if (!process_.waitForStarted(5000)) {
        error_ = QStringLiteral("cannot start %1: %2").arg(program, process_.errorString());
        return;
    }
    // Waits for a whole line, as the path may arrive in pieces; the 5 s limit applies to each
    // wait.
    while (!process_.canReadLine()) {
        if (!process_.waitForReadyRead(5000)) {
            error_ = QStringLiteral("%1 named no port").arg(program);
            return;
        }
    }
    slavePath_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
}

SimLauncher::~SimLauncher()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    // Asks the process to end first and kills it only after 3 s.
    process_.terminate();
    if (!process_.waitForFinished(3000)) {
        process_.kill();
        process_.waitForFinished(3000);
    }
}
