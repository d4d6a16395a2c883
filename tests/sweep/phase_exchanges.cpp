/*
 * Cuts a clean run's trace into the exchanges of its phase, one for each request, joining the
 * request with the chunks that followed it and its first reply.
 */
#include "phase_exchanges.h"

#include "case_runner.h"
#include "device/line_ledger.h"
#include "reply_truth.h"

#include <limits>

namespace {

std::vector<TLineTrace::TChunk> ChunksBetween(const TLineTrace& trace, long fromOrder, long toOrder)
{
    std::vector<TLineTrace::TChunk> chunks;
    // Compares order numbers rather than times, so chunks and requests at the same instant still
    // fall on the right side.
    for (const TLineTrace::TChunk& chunk : trace.chunks)
        if (chunk.order > fromOrder && chunk.order < toOrder)
            chunks.push_back(chunk);
    return chunks;
}

} // namespace

std::vector<TPhaseExchange> PhaseExchanges(const TCaseRun& clean)
{
    const TLineTrace& trace = clean.trace;
    std::vector<TPhaseExchange> exchanges;
    for (std::size_t k = 0; k < trace.writes.size(); ++k) {
        const TLineTrace::TWrite& write = trace.writes[k];
        // Requests of the prelude share the trace and are left out.
        if (write.order < clean.phaseStartOrder)
            continue;
        // The last request has no successor, so it gets every chunk after it.
        const long nextOrder = k + 1 < trace.writes.size() ? trace.writes[k + 1].order : std::numeric_limits<long>::max();
        const auto lineNs = static_cast<std::int64_t>(write.bytes.size()) * TLineLedger::ByteTimeNs;
        exchanges.push_back({write.bytes, write.atNs, write.atNs + lineNs, ChunksBetween(trace, write.order, nextOrder),
                             FirstReplyTo(trace, write)});
    }
    return exchanges;
}
