// The poll cycle sends the next request from the data-received handler, so
// its reply rate should come close to the line's limit.
#include "poll_cycles_bench.h"

#include "bench_options.h"
#include "bench_owner.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "line_rate.h"
#include "poll_rate_meter.h"
#include "sim/sim_process.h"

#include <cstdio>

namespace {

// One poll mode with the exchanges it repeats; the mix must match what the mode really sends, or
// the line limit printed beside it is wrong.
struct ModeUnderTest {
    const char* name;
    int mode;
    QList<Exchange> mix;
};

// NVX-8000, 8 slots: 'd' answers 11 bytes, 'G' 16; every request is 2 bytes.
const QList<ModeUnderTest> Modes = {
    {"main-cycle", TxMainCycle, {{2, 11}}},
    {"channel-cycle", TxChannelCycle, {{2, 11}, {2, 16}}},
};

void Report(const ModeUnderTest& m, const char* line, const PollRate& rate)
{
    // The main cycle's 13 bytes are 130 bits, so 73.8 requests per second; the channel cycle
    // averages 155 bits and reaches 61.9.
    const double limit = LineLimit(m.mix);
    const QByteArray name = *line ? QByteArray(m.name) + " (" + line + ")" : QByteArray(m.name);
    // Many chunks per reply mean more handler calls for the same data, which helps to explain a
    // low ratio in the next line.
    std::printf("%s: %ld replies in %.2f s, %.1f received chunks per reply, %d time-outs\n", name.constData(),
                rate.replies, rate.seconds, rate.ChunksPerReply(), rate.timeOuts);
    std::printf("%s: %.1f req/s, line limit %.1f req/s, ratio %.2f\n", name.constData(), rate.PerSecond(), limit,
                rate.PerSecond() / limit);
    // The mean and the longest turnaround are kept in seconds and printed in microseconds.
    std::printf("%s: program turnaround %.0f us per request, longest %.0f us\n", name.constData(),
                rate.MeanTurnaroundUs(), 1e6 * rate.longestTurnaround);
    std::fflush(stdout);
}

} // namespace

// Both modes run one after the other on the same simulator and open port, so the second starts
// from a link that is already polling. The global Module and the ProgrammInfo fields are set for
// the measurement and put back to null, 0 and false at the end.
bool RunPollCyclesBench(const BenchOptions& options, const char* line, const QStringList& lineArguments)
{
    SimProcess sim(options.simulator, options.Nvx8000Arguments() + lineArguments);
    if (!sim.Started()) {
        std::fprintf(stderr, "poll cycles: %s\n", qPrintable(sim.Error()));
        return false;
    }

    ProgrammInfo.DeviceModel = ModelNvx8000;
    ProgrammInfo.DataComplete = true; // no connect read: the main cycle is 'd' alone
    BenchOwner owner;
    CTRQBaseModule module(&owner);
    // Set before the port opens, because the owner's timer handler reaches the module through this
    // global.
    Module = &module;
    if (module.Open(sim.SlavePath().toLocal8Bit().constData()) != 0) {
        std::fprintf(stderr, "poll cycles: cannot open %s\n", qPrintable(sim.SlavePath()));
        Module = nullptr;
        return false;
    }
    // The timer must run before the first mode is measured: its handler also clears receive
    // time-outs, which keeps the cycle going.
    owner.timer1.start();
    for (const ModeUnderTest& m : Modes)
        Report(m, line, MeasurePollRate(module, owner, m.mode, options.seconds));

    // Stops the requests first, then the timer that steps them, and closes the port last.
    module.SetTxMode(TxStop);
    owner.timer1.stop();
    module.Close();
    Module = nullptr;
    ProgrammInfo.DeviceModel = 0;
    ProgrammInfo.DataComplete = false;
    return true;
}
