#pragma once
#include <QString>

class QCoreApplication;

// The benchmarks' command line: --sim PATH (the simulator program, by
// default nvx-sim beside the benchmark) and --seconds N (measuring time).
struct BenchOptions {
    QString simulator;
    double seconds = 4.0;
};

BenchOptions ParseBenchOptions(const QCoreApplication& app, const QString& description);

// Runs the event loop for this long: timer ticks and received data go on.
void RunEventsFor(int ms);
