// bench_all: every timing figure of the device link in one run, each against
// the simulator's paced 9600-baud line and set beside the line's own limit:
// the poll cycles through the device module alone (also at one byte per
// received chunk, and unpaced for the program's own turnaround), the return
// to step after line noise and after one stray byte from a late device, then the whole program (offscreen) for the
// connect read, its CPU cost while polling (also at one byte per chunk) and
// the editor transfer; and the CPU cost of a blocking wait that times out. It prints and judges nothing.
#include "bench_options.h"
#include "blocking_wait_bench.h"
#include "bench_program.h"
#include "connect_read_bench.h"
#include "editor_transfer_bench.h"
#include "main_window_cpu_bench.h"
#include "noise_recovery_bench.h"
#include "poll_cycles_bench.h"
#include "platform/widgets/application.h"
#include "sim/sim_process.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const BenchOptions options = ParseBenchOptions(app);

    if (!RunPollCyclesBench(options))
        return 1;
    // As some USB adapters hand the bytes over: one at a time.
    const QStringList byteChunks{QStringLiteral("--chunk-bytes"), QStringLiteral("1")};
    if (!RunPollCyclesBench(options, "byte chunks", byteChunks))
        return 1;
    // The program's own share of each exchange, on a line without pacing.
    if (!RunPollCyclesBench(options, "unpaced", {QStringLiteral("--no-pacing")}))
        return 1;
    if (!RunNoiseRecoveryBench(options) || !RunStrayRecoveryBench(options))
        return 1;
    if (!RunBlockingWaitBench(options))
        return 1;

    // The program's own simulator: a fresh NVX-8000, as a user would connect.
    SimProcess sim(options.simulator, options.Nvx8000Arguments());
    if (!sim.Started()) {
        std::fprintf(stderr, "bench_all: %s\n", qPrintable(sim.Error()));
        return 1;
    }
    BenchProgram program(sim.SlavePath());
    if (!RunConnectReadBench(program, options.runs))
        return 1;
    RunMainWindowCpuBench(options.seconds);
    RunEditorTransferBench(program, options.runs);

    SimProcess byteSim(options.simulator, options.Nvx8000Arguments() + byteChunks);
    if (!byteSim.Started() || !program.ConnectTo(byteSim.SlavePath())) {
        std::fprintf(stderr, "bench_all: no connection at one byte per chunk\n");
        return 1;
    }
    RunMainWindowCpuBench(options.seconds, "byte chunks");
    program.ClickConnect(); // while its simulator still answers
    return 0;
}
