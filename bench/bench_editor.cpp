// bench_editor: the editor button's whole transfer against a simulated
// NVX-4000 over its paced 9600-baud line, through the main window as a user
// runs it (offscreen): the read of the setup area up to the editor, and from
// the editor's OK the write of the area, the reset, the pause and the
// setup-state read. Each phase is compared with the time the line itself
// needs for its bytes (10 bit times each) plus the fixed pause.
#include "app/app_windows.h"
#include "app/main_texts.h"
#include "app/trq_main.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "editor/trq_editor.h"
#include "line_rate.h"
#include "platform/widgets/message_dialog.h"
#include "sim/sim_process.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

namespace {

constexpr double ResetPauseSeconds = 0.5;

// The line time of a number of exchanges of this shape, in seconds.
double LineSeconds(int exchanges, const Exchange& shape)
{
    return exchanges / LineLimit({shape});
}

struct Phases {
    double read = 0.0;  // click to the editor on screen
    double write = 0.0; // OK to polling again
};

// Waits, handling events, until the condition holds; false after the time-out.
template <typename Condition>
bool WaitFor(Condition condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

bool Connect(const QString& port, TDialogScript& script)
{
    qputenv("ZAZERA_COM1", port.toLocal8Bit());
    // Answers the help-file warning when there is no help file; the window
    // is never closed, so the program's INI file is read but not written.
    if (!QFile::exists(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(HelpFileName))))
        script.Answer(mrOk);
    CreateApplicationWindows();
    ProgrammInfo.Comport = 1;
    MainForm->show();
    MainForm->bt_ConnectClick();
    return WaitFor([] { return ProgrammInfo.DataComplete; }, 20000);
}

Phases MeasureTransfer(TDialogScript& script)
{
    Phases phases;
    QElapsedTimer clock;
    // The editor runs modally inside the click: a timer presses its OK.
    QTimer pressOk;
    QObject::connect(&pressOk, &QTimer::timeout, [&] {
        if (!EditForm->isVisible())
            return;
        pressOk.stop();
        phases.read = clock.nsecsElapsed() / 1e9;
        script.Answer(mrYes);
        clock.restart();
        EditForm->bt_OK->click();
    });
    pressOk.start(1);
    clock.start();
    MainForm->bt_EditorClick();
    phases.write = clock.nsecsElapsed() / 1e9;
    return phases;
}

void Report(const char* name, double seconds, double floorSeconds)
{
    std::printf("%s: %.3f s, line-time floor %.3f s, ratio %.2f\n", name, seconds, floorSeconds,
                floorSeconds / seconds);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Editor transfer time against the serial line's floor"));
    parser.addHelpOption();
    const QCommandLineOption simOption(QStringLiteral("sim"), QStringLiteral("simulator program"),
                                       QStringLiteral("path"), QDir(app.applicationDirPath()).filePath(QStringLiteral("nvx-sim")));
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("transfers to measure"),
                                        QStringLiteral("n"), QStringLiteral("3"));
    parser.addOption(simOption);
    parser.addOption(runsOption);
    parser.process(app);

    QStringList simArguments{QStringLiteral("--model"), QStringLiteral("4")};
    simArguments << parser.positionalArguments();
    SimProcess sim(parser.value(simOption), simArguments);
    if (!sim.Started()) {
        std::fprintf(stderr, "bench_editor: %s\n", qPrintable(sim.Error()));
        return 1;
    }
    TDialogScript script;
    if (!Connect(sim.SlavePath(), script)) {
        std::fprintf(stderr, "bench_editor: no connection to %s\n", qPrintable(sim.SlavePath()));
        return 1;
    }

    // 27 block reads ('f', block: 10-byte reply); 210 byte writes ('s',
    // address, value: 1-byte reply); the reset and the setup-state read
    // (2-byte request, 1-byte reply) and the pause between them.
    const double readFloor = LineSeconds(27, {2, 10});
    const double writeFloor = LineSeconds(210, {3, 1}) + LineSeconds(2, {2, 1}) + ResetPauseSeconds;
    Phases best{1e9, 1e9};
    const int runs = qMax(1, parser.value(runsOption).toInt());
    for (int run = 0; run < runs; ++run) {
        const Phases phases = MeasureTransfer(script);
        best.read = qMin(best.read, phases.read);
        best.write = qMin(best.write, phases.write);
        // Back in the main cycle for a moment, as between two openings.
        WaitFor([] { return false; }, 300);
    }
    Report("read-phase", best.read, readFloor);
    Report("write-phase", best.write, writeFloor);
    Report("transfer", best.read + best.write, readFloor + writeFloor);
    std::fflush(stdout);

    MainForm->Timer1->stop();
    return 0;
}
