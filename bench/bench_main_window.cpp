// bench_main_window: the whole program's cost while it sits connected and
// polls. The main window is shown (offscreen unless a platform is chosen)
// and connected to a simulated NVX-8000 on its paced 9600-baud line; after
// the first read of the configuration memory the main cycle runs on its own.
// Printed: the requests per second beside the line's limit, and the CPU time
// the program used per wall-clock second, in percent of one core.
#include "app/app_windows.h"
#include "app/main_texts.h"
#include "app/trq_main.h"
#include "device/programm_info.h"
#include "bench_options.h"
#include "line_rate.h"
#include "platform/comm_port.h"
#include "platform/widgets/application.h"
#include "platform/widgets/message_dialog.h"
#include "sim/sim_process.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <cstdio>
#include <ctime>

namespace {

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

bool RunEventsUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        RunEventsFor(20);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    const BenchOptions options =
        ParseBenchOptions(app, QStringLiteral("CPU cost of the connected, polling main window"));
    const double seconds = options.seconds;

    SimProcess sim(options.simulator, {QStringLiteral("--model"), QStringLiteral("2")});
    if (!sim.Started()) {
        std::fprintf(stderr, "bench_main_window: %s\n", qPrintable(sim.Error()));
        return 1;
    }
    qputenv("ZAZERA_COM1", sim.SlavePath().toLocal8Bit());

    // Answers the help-file warning when there is no help file; the window
    // is never closed, so the program's INI file is read but not written.
    TDialogScript script;
    if (!QFile::exists(QDir(app.applicationDirPath()).filePath(QString::fromLatin1(HelpFileName))))
        script.Answer(mrOk);
    CreateApplicationWindows();
    ProgrammInfo.Comport = 1;
    MainForm->show();
    MainForm->bt_Connect->click();
    if (!RunEventsUntil([] { return ProgrammInfo.DataComplete != 0; }, 30000)) {
        std::fprintf(stderr, "bench_main_window: the first read did not complete\n");
        return 1;
    }
    RunEventsFor(500);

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
    std::printf("main-window: %.1f req/s, line limit %.1f req/s, ratio %.2f, CPU %.1f %% of a core\n", perSecond,
                limit, perSecond / limit, 100.0 * cpu / wall);
    std::fflush(stdout);
    DestroyApplicationWindows();
    return 0;
}
