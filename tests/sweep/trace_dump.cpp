/*
 * Flattens a case's trace into one list of timed entries, sorts it and prints it line by line.
 * Entries gathers writes, chunks, exchanges, events and questions, each with a time and a rank
 * that settles ties. TraceText then filters them by the phase's start and adds a line for its
 * beginning and its end.
 */
#include "trace_dump.h"

#include "case_runner.h"
#include "trace_text.h"
#include "virtual_clock.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace {

// A moment, then where in it: the device takes what came through first, the
// program's chunks and writes follow in their order, a tick comes last.
struct TEntry {
    std::int64_t atNs;
    // Compared only between entries of the same nanosecond.
    long order;
    QString text;
};
constexpr long DeviceFirst = -1;
constexpr long TickLast = std::numeric_limits<long>::max();

const char* EventName(TLineTrace::TEvent::Kind kind)
{
    switch (kind) {
    case TLineTrace::TEvent::Kind::Reset: return "device reset";
    case TLineTrace::TEvent::Kind::TalkOver: return "request while the device answered";
    case TLineTrace::TEvent::Kind::Ignored: return "request lost while the device answered";
    case TLineTrace::TEvent::Kind::StraySent: break;
    }
    return "stray sent";
}

std::vector<TEntry> Entries(const TLineTrace& trace)
{
    std::vector<TEntry> entries;
    for (const TLineTrace::TWrite& write : trace.writes)
        entries.push_back({write.atNs, write.order, QStringLiteral("program sends  %1").arg(RequestText(write.bytes))});
    for (const TLineTrace::TChunk& chunk : trace.chunks)
        entries.push_back({chunk.atNs, chunk.order, QStringLiteral("program gets   %1").arg(HexBytes(chunk.bytes))});
    // Exchange and event times are in seconds; they are rounded up to whole nanoseconds to sort
    // with the other entries, so a moment at 1.5 ns becomes 2.
    for (const TLineTrace::TExchange& exchange : trace.exchanges)
        entries.push_back({TVirtualClock::NsNotBefore(exchange.heardAt), DeviceFirst,
                           QStringLiteral("device heard   %1, answers %2")
                               .arg(RequestText(exchange.request), HexBytes(exchange.reply))});
    for (const TLineTrace::TEvent& event : trace.events)
        entries.push_back({TVirtualClock::NsNotBefore(event.at), DeviceFirst, QLatin1String(EventName(event.kind))});
    for (std::int64_t at : trace.questions)
        entries.push_back({at, TickLast, QStringLiteral("RX-TimeOut! Retry? (answered Retry)")});
    // Exchanges and events share one rank, so at the same moment only the stable sort keeps them
    // as they were added, exchanges first.
    std::stable_sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) {
        return a.atNs != b.atNs ? a.atNs < b.atNs : a.order < b.order;
    });
    return entries;
}

} // namespace

QString TraceText(const TCaseRun& run, bool full)
{
    QStringList lines{QStringLiteral("phase begins at %1 (the way to it: --full)").arg(MsText(run.phaseStartNs))};
    // An entry exactly at the phase's start is kept. Times are padded on the left to 14
    // characters, so "1234.567 ms" gets three spaces in front.
    for (const TEntry& entry : Entries(run.trace))
        if (full || entry.atNs >= run.phaseStartNs)
            lines << MsText(entry.atNs).rightJustified(14) + QStringLiteral("  ") + entry.text;
    lines << QStringLiteral("phase ends at %1").arg(MsText(run.endNs));
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
