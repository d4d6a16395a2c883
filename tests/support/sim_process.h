#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>

// Runs build/nvx-sim (path from the NVX_SIM environment variable) on a
// pseudo-terminal of its own for the length of a test.
class SimProcess {
public:
    explicit SimProcess(const QStringList& arguments = {});
    ~SimProcess();

    bool Started() const { return !slavePath_.isEmpty(); }
    QString SlavePath() const { return slavePath_; }
    qint64 Pid() const { return process_.processId(); }
    // Sends a signal to the simulator (SIGUSR1 toggles its silent state).
    void Signal(int signalNumber);
    void Stop();
    QProcess& Process() { return process_; }

private:
    QProcess process_;
    QString slavePath_;
};
