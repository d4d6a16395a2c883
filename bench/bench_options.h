#pragma once
#include <QString>
#include <QStringList>

class QCoreApplication;

// The benchmark's command line: --sim PATH (the simulator program, by default
// nvx-sim beside the benchmark), --seconds N (measuring time of each poll
// rate and of the CPU figure), --runs N (connect reads and editor transfers
// timed, the best one counts); arguments after "--" go to every simulator.
struct BenchOptions {
    QString simulator;
    QStringList simulatorArguments;
    double seconds = 4.0;
    int runs = 3;

    // Every benchmark measures a simulated NVX-8000, the model with the
    // longest replies, with the arguments given after "--".
    QStringList Nvx8000Arguments() const
    {
        return QStringList{QStringLiteral("--model"), QStringLiteral("2")} + simulatorArguments;
    }
};

BenchOptions ParseBenchOptions(const QCoreApplication& app);
