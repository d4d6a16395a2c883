/*
 * Measures what a blocking request costs in CPU time while no reply comes. The simulator is
 * started mute, the module is opened on its port, and one ReadModelCode call is timed by wall
 * clock and process CPU clock together.
 */
#include "blocking_wait_bench.h"

#include "bench_options.h"
#include "bench_owner.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "process_cpu.h"
#include "sim/sim_process.h"

#include <QElapsedTimer>
#include <cstdio>

bool RunBlockingWaitBench(const BenchOptions& options)
{
    // A device that answers nothing at all.
    SimProcess sim(options.simulator, options.Nvx8000Arguments() + QStringList{"--mute-after", "0"});
    if (!sim.Started()) {
        std::fprintf(stderr, "blocking wait: %s\n", qPrintable(sim.Error()));
        return false;
    }
    BenchOwner owner;
    CTRQBaseModule module(&owner);
    Module = &module;
    // Open returns 0 on success; otherwise the measurement is skipped and the function returns
    // false.
    const bool opened = module.Open(sim.SlavePath().toLocal8Bit().constData()) == 0;
    if (opened) {
        ProgrammInfo.ReplyTimeout = 1000;
        const double cpuBefore = ProcessCpuSeconds();
        QElapsedTimer clock;
        clock.start();
        const int result = module.ReadModelCode();
        const double wall = clock.nsecsElapsed() / 1e9;
        const double cpu = ProcessCpuSeconds() - cpuBefore;
        // For example, 0.02 s of CPU time in 1.0 s of waiting prints as 2.0 %.
        std::printf("blocking-wait: no answer (result %d) after %.3f s, CPU %.1f %% of a core\n", result, wall,
                    100.0 * cpu / wall);
        std::fflush(stdout);
        module.Close();
    }
    // The global must not outlive the local module it points to.
    Module = nullptr;
    return opened;
}
