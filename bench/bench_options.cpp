/*
 * Turns the benchmark's command line into a BenchOptions, with an nvx-sim beside the executable as
 * the default simulator. The application object must exist first, because both the default path
 * and the arguments are taken from it.
 */
#include "bench_options.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

BenchOptions ParseBenchOptions(const QCoreApplication& app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Poll cycles, connect read and editor transfer against the serial line's own limit"));
    parser.addHelpOption();
    const QCommandLineOption simOption(QStringLiteral("sim"), QStringLiteral("simulator program"),
                                       QStringLiteral("path"),
                                       QDir(app.applicationDirPath()).filePath(QStringLiteral("nvx-sim")));
    const QCommandLineOption secondsOption(QStringLiteral("seconds"),
                                           QStringLiteral("measuring time of each poll rate"), QStringLiteral("s"),
                                           QStringLiteral("4"));
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("connect reads and transfers to time"),
                                        QStringLiteral("n"), QStringLiteral("3"));
    parser.addOption(simOption);
    parser.addOption(secondsOption);
    parser.addOption(runsOption);
    parser.addPositionalArgument(QStringLiteral("simulator-arguments"),
                                 QStringLiteral("after --, for every simulator"));
    // Ends the process itself on --help or an unknown option, so the code below sees only a
    // command line that parsed.
    parser.process(app);

    BenchOptions options;
    options.simulator = parser.value(simOption);
    // What follows "--" arrives here untouched, even when it begins with dashes, so simulator
    // options do not clash with the benchmark's own.
    options.simulatorArguments = parser.positionalArguments();
    options.seconds = parser.value(secondsOption).toDouble();
    // Text that is no number converts to 0 and becomes 1, as do zero and negative counts, so at
    // least one run takes place.
    options.runs = qMax(1, parser.value(runsOption).toInt());
    return options;
}
