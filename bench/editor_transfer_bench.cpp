#include "editor_transfer_bench.h"

#include "app/trq_main.h"
#include "device/line_ledger.h"
#include "event_loop_waits.h"
#include "bench_program.h"
#include "editor/trq_editor.h"
#include "floor_report.h"
#include "line_rate.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int SetupBlocks = 27;
constexpr int SetupBytes = 210;
constexpr double ResetPauseSeconds = 0.5;
// A device that was just reset may answer its first request late; the
// setup-state read after the reset is believed only after a quiet gap that
// allows for that, which no line can shorten.
constexpr double RestartedDeviceQuietSeconds =
    (TLineLedger::UnlearnedLatencyNs + TLineLedger::QuietMarginNs) / 1e9;
// Back in the main cycle for a moment, as between two openings of the editor.
constexpr int BetweenRunsMs = 300;

struct Phases {
    double read = 0.0;  // click to the editor on screen
    double write = 0.0; // OK to polling again
};

Phases TimeOneTransfer(TDialogScript& script)
{
    Phases phases;
    QElapsedTimer clock;
    // The editor runs modally inside the click: a timer presses its OK and
    // the script confirms the transmission.
    QTimer pressOk;
    pressOk.setTimerType(Qt::PreciseTimer);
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

} // namespace

void RunEditorTransferBench(BenchProgram& program, int runs)
{
    // Block reads: 'f' and the block number out, 10 bytes back. Byte writes:
    // 's', the address and the value out, one byte back, then the area read
    // back as the editor reads it. The reset and the setup-state read: 2
    // bytes out, one back, with the fixed pause between and the quiet gap
    // a restarted device is given behind the read.
    const double readFloor = LineSeconds(SetupBlocks, {2, 10});
    const double writeFloor = LineSeconds(SetupBytes, {3, 1}) + readFloor + LineSeconds(2, {2, 1}) + ResetPauseSeconds
                              + RestartedDeviceQuietSeconds;
    Phases best{1e9, 1e9};
    double bestTotal = 1e9;
    for (int run = 0; run < runs; ++run) {
        const Phases phases = TimeOneTransfer(program.script);
        best.read = qMin(best.read, phases.read);
        best.write = qMin(best.write, phases.write);
        bestTotal = qMin(bestTotal, phases.read + phases.write);
        RunEventsFor(BetweenRunsMs);
    }
    ReportAgainstFloor("editor-read", QStringLiteral("%1 blocks").arg(SetupBlocks), best.read, readFloor);
    ReportAgainstFloor("editor-write", QStringLiteral("%1 bytes, read-back, reset and pause").arg(SetupBytes),
                       best.write, writeFloor);
    ReportAgainstFloor(
        "editor-transfer",
        QStringLiteral("%1 blocks, %2 bytes, read-back, reset and pause").arg(SetupBlocks).arg(SetupBytes),
        bestTotal, readFloor + writeFloor);
}
