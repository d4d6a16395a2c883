/*
 * Finds a written request's reply in the trace by the request's bytes and the time it was heard.
 * Both searches rely on the exchanges standing in order of heardAt, in seconds.
 */
#include "reply_truth.h"

#include "virtual_clock.h"

#include <algorithm>

std::optional<std::vector<std::uint8_t>> LatestReplyTo(const TLineTrace& trace, const TLineTrace::TWrite& write)
{
    const double sentAt = TVirtualClock::Seconds(write.atNs);
    for (auto exchange = trace.exchanges.rbegin(); exchange != trace.exchanges.rend(); ++exchange) {
        // Going backwards, the rest were heard earlier still.
        if (exchange->heardAt < sentAt)
            break;
        if (exchange->request == write.bytes)
            return exchange->reply;
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> FirstReplyTo(const TLineTrace& trace, const TLineTrace::TWrite& write)
{
    const double sentAt = TVirtualClock::Seconds(write.atNs);
    // Skips what was heard before the write; an exchange heard exactly at sentAt still counts.
    auto exchange = std::lower_bound(trace.exchanges.begin(), trace.exchanges.end(), sentAt,
                                     [](const TLineTrace::TExchange& e, double t) { return e.heardAt < t; });
    for (; exchange != trace.exchanges.end(); ++exchange)
        if (exchange->request == write.bytes)
            return exchange->reply;
    return std::nullopt;
}
