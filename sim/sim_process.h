#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>

// Runs nvx-sim as a child process on a pseudo-terminal of its own, for the
// tests and the benchmark. The simulator names its port on its first line of
// output; without an explicit program the path comes from the environment
// variable NVX_SIM.
class SimProcess {
public:
    SimProcess() = default;
    explicit SimProcess(const QStringList& arguments) { Start(arguments); }
    SimProcess(const QString& program, const QStringList& arguments) { Start(program, arguments); }
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    bool Start(const QStringList& arguments);
    bool Start(const QString& program, const QStringList& arguments);

    bool Started() const { return !slavePath_.isEmpty(); }
    QString SlavePath() const { return slavePath_; }
    QString Error() const { return error_; }
    qint64 Pid() const { return process_.processId(); }
    QProcess& Process() { return process_; }
    // Every complete line the simulator has written to its error output so
    // far, without line ends (reads what has come; data taken from Process()
    // directly is not seen here).
    QStringList ErrorLines();

    // Sends a signal (SIGUSR1 toggles the simulator's silence).
    void Signal(int signalNumber);
    // Sends the signal and waits for the exit; false if it did not end.
    bool StopWith(int signalNumber);
    // Ends the simulator, by force if it does not stop.
    void Stop();

private:
    QProcess process_;
    QString slavePath_;
    QString error_;
    QByteArray errorOutput_;
};
