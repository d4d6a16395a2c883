#include "connect_read_bench.h"

#include "event_loop_waits.h"
#include "bench_program.h"
#include "device/programm_info.h"
#include "device/trqmodule.h"
#include "floor_report.h"
#include "line_rate.h"

#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <optional>

namespace {

constexpr int ConnectBlocks = 37;
constexpr int CheckRequests = 9;
constexpr int ReadTimeoutMs = 20000;

// The main cycle is reading once it has moved past its status step while
// the read is not complete yet.
bool ConnectReadRunning()
{
    return Module->TxModeCur == TxMainCycle && Module->PollIndex >= 1 && !ProgrammInfo.DataComplete;
}

struct ConnectTimes {
    double click = 0.0; // the connect button's click: device check, PC mode, polling
    double read = 0.0;  // the connect read, from its first block request on
};

// The module's fields are sampled every millisecond: the poll steps run
// inside the data-received events, and a sample falls right after them.
std::optional<ConnectTimes> TimeOneConnect(BenchProgram& program)
{
    if (program.Connected())
        program.ClickConnect();
    QElapsedTimer click;
    click.start();
    program.ClickConnect();
    ConnectTimes times;
    times.click = click.nsecsElapsed() / 1e9;
    if (!program.Connected())
        return std::nullopt;

    QElapsedTimer clock;
    std::optional<double> seconds;
    QTimer sampler;
    sampler.setTimerType(Qt::PreciseTimer);
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        if (!clock.isValid() && ConnectReadRunning())
            clock.start();
        else if (clock.isValid() && ProgrammInfo.DataComplete && !seconds)
            seconds = clock.nsecsElapsed() / 1e9;
    });
    sampler.start(1);
    if (!RunEventsUntil([&] { return seconds.has_value(); }, ReadTimeoutMs))
        return std::nullopt;
    times.read = *seconds;
    return times;
}

} // namespace

bool RunConnectReadBench(BenchProgram& program, int runs)
{
    // Each block: 'f' and the block number out, 8 data bytes and the sum back.
    const double floorSeconds = LineSeconds(ConnectBlocks, {2, 10});
    // The device check's nine requests, 2 bytes out and one back each, and
    // the first status request of the main cycle on its way out.
    const double clickFloor = LineSeconds(CheckRequests, {2, 1}) + LineSeconds(1, {2, 0});
    ConnectTimes best{1e9, 1e9};
    for (int run = 0; run < runs; ++run) {
        const std::optional<ConnectTimes> times = TimeOneConnect(program);
        if (!times) {
            std::fprintf(stderr, "connect read: no connection or the read did not complete\n");
            return false;
        }
        best.click = qMin(best.click, times->click);
        best.read = qMin(best.read, times->read);
    }
    ReportAgainstFloor("connect", QStringLiteral("click to connected, %1 requests").arg(CheckRequests), best.click,
                       clickFloor);
    ReportAgainstFloor("connect-read", QStringLiteral("%1 blocks").arg(ConnectBlocks), best.read, floorSeconds);
    return true;
}
