#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>

// Runs nvx-sim for the length of the benchmark; the simulator names the
// pseudo-terminal it serves on its first line of output.
class SimLauncher {
public:
    SimLauncher(const QString& program, const QStringList& arguments);
    ~SimLauncher();

    QString SlavePath() const { return slavePath_; }
    QString Error() const { return error_; }

private:
    QProcess process_;
    QString slavePath_;
    QString error_;
};
