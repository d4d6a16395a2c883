#include "main_window_cpu_bench.h"

#include "app/trq_main.h"
#include "bench_events.h"
#include "line_rate.h"
#include "platform/comm_port.h"

#include <QElapsedTimer>
#include <cstdio>
#include <ctime>

namespace {

// Lets the poll cycle settle after the connect read and its map refill.
constexpr int SettleMs = 500;

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

} // namespace

void RunMainWindowCpuBench(double seconds)
{
    RunEventsFor(SettleMs);
    const qint64 requestsBefore = MainForm->CommPort1->WriteAttempts();
    const double cpuBefore = ProcessCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    RunEventsFor(static_cast<int>(seconds * 1000));
    const double wall = clock.nsecsElapsed() / 1e9;
    const double cpu = ProcessCpuSeconds() - cpuBefore;
    const double perSecond = (MainForm->CommPort1->WriteAttempts() - requestsBefore) / wall;

    // NVX-8000 main cycle: 'd' is 2 bytes out, 11 back.
    const double limit = LineLimit({{2, 11}});
    std::printf("main-window: %.1f req/s, line limit %.1f req/s, ratio %.2f, CPU %.1f %% of a core\n", perSecond, limit,
                perSecond / limit, 100.0 * cpu / wall);
    std::fflush(stdout);
}
