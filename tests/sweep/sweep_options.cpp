/*
 * Turns the arguments into a TSweepOptions in one pass, then checks the names against the phase
 * and kind tables. Problems are reported through the error field, and the first one ends the
 * parsing, so the other fields count only when it is empty.
 */
#include "sweep_options.h"

#include "device_kinds.h"
#include "phases.h"

namespace {

// "2/5" gives shard 2 of 5, while "5/5" is refused because shards count from 0. Without exactly
// one slash both flags stay false.
bool ParseShard(const QString& text, TSweepOptions& options)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    bool shardOk = false;
    bool shardsOk = false;
    if (parts.size() == 2) {
        options.shard = parts[0].toInt(&shardOk);
        options.shards = parts[1].toInt(&shardsOk);
    }
    return shardOk && shardsOk && options.shards > 0 && options.shard >= 0 && options.shard < options.shards;
}

QString CheckNames(const TSweepOptions& options)
{
    if (!options.phase.isEmpty() && !FindPhase(options.phase.toLatin1().constData()))
        return QStringLiteral("no phase \"%1\"").arg(options.phase);
    if (!options.kind.isEmpty() && !FindDeviceKind(options.kind.toLatin1().constData()))
        return QStringLiteral("no kind \"%1\"").arg(options.kind);
    if (options.traceCase && (options.phase.isEmpty() || options.kind.isEmpty()))
        return QStringLiteral("--trace needs --phase and --kind");
    return QString();
}

} // namespace

TSweepOptions ParseSweepOptions(const QStringList& arguments)
{
    TSweepOptions options;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // An option that needs a value but stands last matches none of its branches and ends as an
        // unknown argument.
        const bool hasValue = i + 1 < arguments.size();
        if (argument == QLatin1String("--sample")) {
            options.sample = true;
        } else if (argument == QLatin1String("--full")) {
            options.fullTrace = true;
        } else if (argument == QLatin1String("--rows")) {
            options.rows = true;
        } else if (argument == QLatin1String("--merge")) {
            // Takes all that follows as file names, even words that look like options, so --merge
            // has to come last.
            options.mergeFiles = arguments.mid(i + 1);
            break;
        } else if (argument == QLatin1String("--phase") && hasValue) {
            options.phase = arguments[++i];
        } else if (argument == QLatin1String("--kind") && hasValue) {
            options.kind = arguments[++i];
        } else if (argument == QLatin1String("--shard") && hasValue) {
            if (!ParseShard(arguments[++i], options))
                options.error = QStringLiteral("--shard wants i/n with 0 <= i < n");
        } else if (argument == QLatin1String("--trace") && hasValue) {
            bool ok = false;
            // toLong gives 0 for text that is no number; only the flag tells that from a real case
            // 0.
            options.traceCase = arguments[++i].toLong(&ok);
            if (!ok)
                options.error = QStringLiteral("--trace wants a case number");
        } else {
            options.error = QStringLiteral("unknown argument \"%1\"").arg(argument);
        }
        if (!options.error.isEmpty())
            return options;
    }
    // Checked after the loop because the options may come in any order: --trace may stand before
    // its --phase and --kind.
    options.error = CheckNames(options);
    return options;
}

QString SweepUsage()
{
    QStringList phases;
    // The names come from the tables the lookups use, so a new phase or kind shows up here by
    // itself.
    for (const TPhase& phase : Phases())
        phases << QLatin1String(phase.name);
    QStringList kinds;
    for (const TDeviceKind& kind : DeviceKinds())
        kinds << QLatin1Char('"') + QLatin1String(kind.name) + QLatin1Char('"');
    return QStringLiteral(
               "usage: sweep [--phase P] [--kind K] [--shard i/n] [--sample] [--rows]\n"
               "       sweep --phase P --kind K --trace N [--full]\n"
               "       sweep --merge FILE...\n"
               "phases: %1\nkinds: %2\n")
        .arg(phases.join(QLatin1Char(' ')), kinds.join(QLatin1Char(' ')));
}
