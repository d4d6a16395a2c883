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
#include <functional>
#include <optional>

namespace {

constexpr int NoiseMs = 2000;
constexpr int LimitMs = 1000;
// Watching on after the noise: longer than the limit, so that a link that
// never comes back in step shows as a figure near the watch's length.
constexpr int WatchMs = 3000;

struct Recovery {
    qint64 outOfStepMs = 0;
    int talks = 0;
    int timeOuts = 0;
};

// One line fault: what the simulator gets on its command line, how it is
// set off once polling runs, and from when on (the simulator's clock, from
// its report) the link must be back in step.
struct LineFault {
    QStringList arguments;
    std::function<void(SimProcess&)> start;
    std::function<std::optional<qint64>(const SimLineReport&)> over;
    int waitMs;
};

std::optional<Recovery> MeasureOnce(const BenchOptions& options, int mode, const LineFault& fault)
{
    SimProcess sim(options.simulator, options.Nvx8000Arguments() + fault.arguments);
    if (!sim.Started()) {
        std::fprintf(stderr, "recovery: %s\n", qPrintable(sim.Error()));
        return std::nullopt;
    }
    BenchOwner owner;
    CTRQBaseModule module(&owner);
    Module = &module;
    std::optional<Recovery> result;
    if (module.Open(sim.SlavePath().toLocal8Bit().constData()) == 0) {
        owner.timer1.start();
        module.SetTxMode(mode);
        RunEventsFor(250);
        fault.start(sim);
        if (RunEventsUntil([&] { return fault.over(SimLineReport::From(sim.ErrorLines())).has_value(); },
                           fault.waitMs)) {
            RunEventsFor(WatchMs);
            const SimLineReport report = SimLineReport::From(sim.ErrorLines());
            Recovery r;
            r.outOfStepMs = report.TalkedOverAfterMs(*fault.over(report));
            r.talks = static_cast<int>(report.talkedOver.size());
            r.timeOuts = owner.timeOuts;
            result = r;
        }
        module.SetTxMode(TxStop);
        owner.timer1.stop();
        module.Close();
    }
    Module = nullptr;
    return result;
}

// The worst of the runs in each poll cycle, printed beside the limit.
bool MeasureRecovery(const BenchOptions& options, const char* name, const LineFault& fault, const char* what)
{
    ProgrammInfo.DeviceModel = ModelNvx8000;
    ProgrammInfo.DataComplete = true;
    // As the main window sets it: the quiet wait never exceeds it.
    const int replyTimeoutBefore = ProgrammInfo.ReplyTimeout;
    ProgrammInfo.ReplyTimeout = 1000;
    const struct {
        const char* name;
        int mode;
    } modes[] = {{"main-cycle", TxMainCycle}, {"channel-cycle", TxChannelCycle}};
    bool ok = true;
    for (const auto& m : modes) {
        Recovery worst;
        for (int run = 0; run < options.runs && ok; ++run) {
            const std::optional<Recovery> r = MeasureOnce(options, m.mode, fault);
            if (!r) {
                ok = false;
                break;
            }
            worst.outOfStepMs = std::max(worst.outOfStepMs, r->outOfStepMs);
            worst.talks = std::max(worst.talks, r->talks);
            worst.timeOuts = std::max(worst.timeOuts, r->timeOuts);
        }
        if (!ok)
            break;
        std::printf("%s (%s): in step %lld ms after %s, limit %d ms, ratio %.2f; "
                    "%d requests over a reply, %d time-outs (worst of %d)\n",
                    name, m.name, static_cast<long long>(worst.outOfStepMs), what, LimitMs,
                    double(worst.outOfStepMs) / LimitMs, worst.talks, worst.timeOuts, options.runs);
        std::fflush(stdout);
    }
    ProgrammInfo.DeviceModel = 0;
    ProgrammInfo.DataComplete = false;
    ProgrammInfo.ReplyTimeout = replyTimeoutBefore;
    return ok;
}

std::optional<qint64> First(const QList<qint64>& stamps)
{
    return stamps.isEmpty() ? std::nullopt : std::optional<qint64>(stamps.first());
}

} // namespace

bool RunNoiseRecoveryBench(const BenchOptions& options)
{
    const LineFault noise{
        {"--noise-ms", QString::number(NoiseMs), "--chunk-bytes", "1"},
        [](SimProcess& sim) { sim.Signal(SIGRTMIN); },
        [](const SimLineReport& report) { return First(report.noiseOff); },
        NoiseMs + 5000,
    };
    return MeasureRecovery(options, "noise-recovery", noise, "2000 ms of noise");
}

bool RunStrayRecoveryBench(const BenchOptions& options)
{
    // A stray 1 ms behind a reply reaches the program just after it sent
    // the next request: that one is dropped, and its reply is 100 ms away.
    const LineFault stray{
        {"--reply-delay-ms", "100", "--stray-after", "d:5", "--stray-gap-ms", "1"},
        [](SimProcess&) {},
        [](const SimLineReport& report) { return First(report.strays); },
        5000,
    };
    return MeasureRecovery(options, "stray-recovery", stray, "one stray byte, replies 100 ms late");
}
