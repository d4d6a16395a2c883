/*
 * Measures how long the poll cycle keeps sending requests over replies once line noise has ended.
 * Each run starts its own simulator and module, lets polling settle, sets off the noise by a
 * signal and then reads the verdict from the simulator's error output. The module's side
 * contributes only the count of time-outs. The worst figures of all runs are printed for the main
 * cycle and then for the channel cycle.
 */
#include "noise_recovery_bench.h"

#include "event_loop_waits.h"
#include "bench_options.h"
#include "bench_owner.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "sim/sim_process.h"
#include "sim/sim_report.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <optional>

namespace {

constexpr int NoiseMs = 2000;
constexpr int LimitMs = 1000;
// Watching on after the noise: longer than the limit, so that a link that
// never comes back in step shows as a figure near the watch's length.
constexpr int WatchMs = 3000;

struct Recovery {
    qint64 outOfStepMs = 0;
    int talksInNoise = 0;
    int timeOuts = 0;
};

// Returns nothing when the simulator does not start, the port does not open or the end of the
// noise is not reported in time; a run without trouble returns zeros, which is a valid result.
std::optional<Recovery> MeasureOnce(const BenchOptions& options, int mode)
{
    SimProcess sim(options.simulator,
                   options.Nvx8000Arguments() + QStringList{"--noise-ms", QString::number(NoiseMs), "--chunk-bytes", "1"});
    if (!sim.Started()) {
        std::fprintf(stderr, "noise recovery: %s\n", qPrintable(sim.Error()));
        return std::nullopt;
    }
    BenchOwner owner;
    CTRQBaseModule module(&owner);
    Module = &module;
    std::optional<Recovery> result;
    if (module.Open(sim.SlavePath().toLocal8Bit().constData()) == 0) {
        owner.timer1.start();
        module.SetTxMode(mode);
        // Polling has to be under way before the noise begins, so that the noise meets running
        // exchanges.
        RunEventsFor(250);
        sim.Signal(SIGRTMIN);
        // Waits for the simulator's own report that the noise is over, up to 7000 ms: the 2000 ms
        // of noise and 5000 ms to spare.
        if (RunEventsUntil([&] { return !SimLineReport::From(sim.ErrorLines()).noiseOff.isEmpty(); }, NoiseMs + 5000)) {
            RunEventsFor(WatchMs);
            // Read afresh after the watch, because the lines that count are the ones added since
            // the noise ended.
            const SimLineReport report = SimLineReport::From(sim.ErrorLines());
            Recovery r;
            r.outOfStepMs = report.OutOfStepAfterNoiseMs();
            r.talksInNoise = static_cast<int>(report.talkedOver.size());
            r.timeOuts = owner.timeOuts;
            result = r;
        }
        // Polling and its timer stop before the port closes, so no poll step runs on a closed
        // port.
        module.SetTxMode(TxStop);
        owner.timer1.stop();
        module.Close();
    }
    Module = nullptr;
    return result;
}

} // namespace

bool RunNoiseRecoveryBench(const BenchOptions& options)
{
    // No connect read takes place here, so the model and the completed read are set by hand for
    // the poll cycles; both are reset at the end.
    ProgrammInfo.DeviceModel = ModelNvx8000;
    ProgrammInfo.DataComplete = true;
    const struct {
        const char* name;
        int mode;
    } modes[] = {{"noise-recovery (main-cycle)", TxMainCycle}, {"noise-recovery (channel-cycle)", TxChannelCycle}};
    bool ok = true;
    for (const auto& m : modes) {
        Recovery worst;
        for (int run = 0; run < options.runs && ok; ++run) {
            const std::optional<Recovery> r = MeasureOnce(options, m.mode);
            if (!r) {
                ok = false;
                break;
            }
            // Each maximum is taken on its own, so the printed figures may come from different
            // runs.
            worst.outOfStepMs = std::max(worst.outOfStepMs, r->outOfStepMs);
            worst.talksInNoise = std::max(worst.talksInNoise, r->talksInNoise);
            worst.timeOuts = std::max(worst.timeOuts, r->timeOuts);
        }
        if (!ok)
            break;
        // A last collision 250 ms after the noise gives ratio 0.25; above 1.00 the limit is
        // exceeded.
        std::printf("%s: in step %lld ms after %d ms of noise, limit %d ms, ratio %.2f; "
                    "%d requests over a reply, %d time-outs (worst of %d)\n",
                    m.name, static_cast<long long>(worst.outOfStepMs), NoiseMs, LimitMs,
                    double(worst.outOfStepMs) / LimitMs, worst.talksInNoise, worst.timeOuts, options.runs);
        std::fflush(stdout);
    }
    ProgrammInfo.DeviceModel = 0;
    ProgrammInfo.DataComplete = false;
    return ok;
}
