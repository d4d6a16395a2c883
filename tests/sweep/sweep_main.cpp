// The stray-byte sweep's command line: runs the cases it is asked for and
// prints a line for each failing one and the table of all; or puts the
// outputs of several shards together; or tells one case through.
#include "combo_plan.h"
#include "device_kinds.h"
#include "phases.h"
#include "sweep_options.h"
#include "sweep_run.h"
#include "sweep_table.h"
#include "trace_dump.h"

#include <QFile>
#include <QTextStream>

#include <cstdio>

namespace {

void Print(const QString& text)
{
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

int Merge(const QStringList& files)
{
    TSweepTable table;
    for (const QString& name : files) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "sweep: cannot read %s\n", qPrintable(name));
            return 2;
        }
        QTextStream in(&file);
        for (QString line = in.readLine(); !line.isNull(); line = in.readLine())
            if (!line.isEmpty() && !table.AddRow(line))
                Print(line + QLatin1Char('\n'));
    }
    Print(table.Text());
    return 0;
}

int TraceOneCase(const TSweepOptions& options)
{
    const TComboPlan plan(*FindDeviceKind(options.kind.toLatin1().constData()),
                          *FindPhase(options.phase.toLatin1().constData()));
    const std::vector<TSweepCase> cases = plan.Cases();
    if (*options.traceCase < 0 || *options.traceCase >= static_cast<long>(cases.size())) {
        std::fprintf(stderr, "sweep: this phase and kind have cases 0 to %zu\n", cases.size() - 1);
        return 2;
    }
    const TSweepCase& sweepCase = cases[static_cast<std::size_t>(*options.traceCase)];
    const TCaseRun run = plan.RunTraced(sweepCase);
    Print(TraceText(run, options.fullTrace));
    Print(plan.Describe(sweepCase) + QStringLiteral(": ")
          + (run.verdict.Failed() ? run.verdict.Describe() : QStringLiteral("nothing wrong")) + QLatin1Char('\n'));
    return 0;
}

int Sweep(const TSweepOptions& options)
{
    TSweepTable table;
    RunSweep(options, table, [](const QString& line) { Print(line + QLatin1Char('\n')); });
    Print(options.rows ? table.Rows().join(QLatin1Char('\n')) + QLatin1Char('\n') : table.Text());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const TSweepOptions options = ParseSweepOptions(arguments);
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "sweep: %s\n%s", qPrintable(options.error), qPrintable(SweepUsage()));
        return 2;
    }
    if (!options.mergeFiles.isEmpty())
        return Merge(options.mergeFiles);
    if (options.traceCase)
        return TraceOneCase(options);
    return Sweep(options);
}
