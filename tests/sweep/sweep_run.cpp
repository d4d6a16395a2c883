/*
 * Runs the selected phases, kinds and cases in a fixed nested order, adds each verdict to the
 * table and hands a line to the callback for those that failed or were beyond reach.
 */
#include "sweep_run.h"

#include "combo_plan.h"
#include "device_kinds.h"
#include "phases.h"
#include "sweep_options.h"
#include "sweep_sample.h"
#include "sweep_table.h"

namespace {

bool Selected(const QString& filter, const char* name)
{
    return filter.isEmpty() || filter == QLatin1String(name);
}

} // namespace

void RunSweep(const TSweepOptions& options, TSweepTable& table, const std::function<void(const QString&)>& failed)
{
    long number = 0;
    for (const TPhase& phase : Phases()) {
        if (!Selected(options.phase, phase.name))
            continue;
        for (const TDeviceKind& kind : DeviceKinds()) {
            if (!Selected(options.kind, kind.name))
                continue;
            const TComboPlan plan(kind, phase);
            for (const TSweepCase& sweepCase : options.sample ? SampleCases(plan) : plan.Cases()) {
                // Counts on through all selected combinations, skipped cases included. With 3
                // shards, shard 1 runs numbers 1, 4, 7; shards fit together only when started with
                // the same filters.
                if (number++ % options.shards != options.shard)
                    continue;
                const TCaseVerdict verdict = plan.Run(sweepCase);
                table.Add(QLatin1String(phase.name), QLatin1String(kind.name), verdict);
                if (verdict.Failed() || !verdict.beyondReach.isEmpty())
                    failed(QStringLiteral("%1 [case %2]: %3")
                               .arg(plan.Describe(sweepCase))
                               .arg(plan.IndexOf(sweepCase))
                               .arg(verdict.Describe()));
            }
        }
    }
}
