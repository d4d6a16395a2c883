#include "bench_options.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>

BenchOptions ParseBenchOptions(const QCoreApplication& app, const QString& description)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    const QCommandLineOption simOption(QStringLiteral("sim"), QStringLiteral("simulator program"),
                                       QStringLiteral("path"), QDir(app.applicationDirPath()).filePath(QStringLiteral("nvx-sim")));
    const QCommandLineOption secondsOption(QStringLiteral("seconds"), QStringLiteral("measuring time"),
                                           QStringLiteral("s"), QStringLiteral("4"));
    parser.addOption(simOption);
    parser.addOption(secondsOption);
    parser.process(app);
    return {parser.value(simOption), parser.value(secondsOption).toDouble()};
}

void RunEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}
