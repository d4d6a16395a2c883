#include "main_window_cpu_bench.h"

#include "app/trq_main.h"
#include "event_loop_waits.h"
#include "line_rate.h"
#include "process_cpu.h"
#include "platform/comm_port.h"
#include "views/trq_overview.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

namespace {

// Lets the poll cycle settle after the connect read and its map refill.
constexpr int SettleMs = 500;

// Counts the requests and the CPU time over `seconds` of the running poll
// cycle and prints them beside the line's limit.
void MeasurePolling(const QByteArray& label, double seconds, double limit)
{
    const qint64 requestsBefore = MainForm->CommPort1->WriteAttempts();
    const double cpuBefore = ProcessCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    RunEventsFor(static_cast<int>(seconds * 1000));
    const double wall = clock.nsecsElapsed() / 1e9;
    const double cpu = ProcessCpuSeconds() - cpuBefore;
    const double perSecond = (MainForm->CommPort1->WriteAttempts() - requestsBefore) / wall;
    std::printf("%s: %.1f req/s, line limit %.1f req/s, ratio %.2f, CPU %.1f %% of a core\n", label.constData(), perSecond, limit,
                perSecond / limit, 100.0 * cpu / wall);
    std::fflush(stdout);
}

QByteArray Label(const char* name, const char* line)
{
    return *line ? QByteArray(name) + " (" + line + ")" : QByteArray(name);
}

} // namespace

void RunMainWindowCpuBench(double seconds, const char* line)
{
    RunEventsFor(SettleMs);
    // NVX-8000 main cycle: 'd' is 2 bytes out, 11 back.
    MeasurePolling(Label("main-window", line), seconds, LineLimit({{2, 11}}));

    // The channel cycle alternates 'd' with 'G' (2 out, 16 back); measured
    // inside the overview's modal run, once the window is shown.
    QTimer openWatch;
    openWatch.setInterval(20);
    QObject::connect(&openWatch, &QTimer::timeout, [&] {
        if (!ViewForm->isVisible())
            return;
        openWatch.stop();
        RunEventsFor(SettleMs);
        MeasurePolling(Label("overview", line), seconds, LineLimit({{2, 11}, {2, 16}}));
        ViewForm->close();
    });
    openWatch.start();
    MainForm->bt_Overview->click();
}
