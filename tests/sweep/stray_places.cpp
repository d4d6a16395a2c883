#include "stray_places.h"

#include "case_runner.h"
#include "device/line_ledger.h"
#include "device/protocol.h"
#include "phase_exchanges.h"
#include "trace_text.h"
#include "virtual_clock.h"

#include <algorithm>
#include <array>

namespace {

// Noise as it often is: a line held low, a pattern, a line left high.
constexpr std::array<std::uint8_t, 3> CommonValues{0x00, 0x55, 0xFF};
// A reply that begins later than this after its request is awaited twice.
constexpr std::int64_t LateStartNs = TVirtualClock::Ms(3);
struct TBehind {
    const char* label;
    double ms;
};
// Right behind a reply: within the next request's own line time (2.1 ms),
// just past it, and well past it.
constexpr std::array<TBehind, 4> BehindTheReply{{{"behind +0.5", 0.5}, {"behind +1.5", 1.5}, {"behind +3", 3}, {"behind +10", 10}}};

// The reply the program awaits at a place, and how many of its bytes it has
// already got there.
struct TAwaited {
    const TPhaseExchange* exchange;
    int bytesBefore;
};

// The value that, put in at `index`, gives ten bytes whose sum holds.
std::optional<std::uint8_t> ValueThatPasses(const std::vector<std::uint8_t>& reply, int index)
{
    for (int value = 0; value < 256; ++value) {
        std::vector<std::uint8_t> shifted = reply;
        shifted.insert(shifted.begin() + index, static_cast<std::uint8_t>(value));
        if (BlockSumMatches(shifted.data()))
            return static_cast<std::uint8_t>(value);
    }
    return std::nullopt;
}

std::optional<std::uint8_t> PassingValue(const TAwaited& awaited)
{
    if (!awaited.exchange || awaited.exchange->request[0] != CmdBlockRead || !awaited.exchange->reply
        || awaited.exchange->reply->size() != BlockReplyLength)
        return std::nullopt;
    return ValueThatPasses(*awaited.exchange->reply, awaited.bytesBefore);
}

std::optional<std::uint8_t> AwaitedByte(const TAwaited& awaited)
{
    if (!awaited.exchange || !awaited.exchange->reply || awaited.exchange->reply->size() != 1)
        return std::nullopt;
    return awaited.exchange->reply->front();
}

void AddValue(std::vector<std::uint8_t>& values, std::optional<std::uint8_t> value)
{
    if (value && std::find(values.begin(), values.end(), *value) == values.end())
        values.push_back(*value);
}

// The quiet gap the link gives a device it knows nothing of yet.
constexpr std::int64_t UnlearnedGapNs = TLineLedger::UnlearnedLatencyNs + TLineLedger::QuietMarginNs;

bool IsReset(const std::vector<std::uint8_t>& request)
{
    return request.size() == 2 && request[0] == CmdControl && request[1] == 0x00;
}

class TPlaceList {
public:
    // `firstOfDevice`: nothing is known of the device when this exchange begins.
    TPlaceList(int index, const TPhaseExchange& exchange, bool firstOfDevice)
        : index_(index), request_(RequestText(exchange.request)), exchange_(exchange), firstOfDevice_(firstOfDevice)
    {
    }

    void Add(const QString& place, std::int64_t atNs, const TAwaited& awaited)
    {
        TStrayPlace stray{index_, request_, place, atNs, {CommonValues.begin(), CommonValues.end()},
                          PassingValue(awaited), AwaitedByte(awaited)};
        AddValue(stray.values, stray.awaitedByte);
        AddValue(stray.values, stray.passingValue);
        stray.beyondReach = awaited.exchange == &exchange_ && awaited.bytesBefore == 0 && firstOfDevice_
                            && !exchange_.chunks.empty() && exchange_.chunks.front().atNs - atNs > UnlearnedGapNs;
        places.push_back(std::move(stray));
    }

    std::vector<TStrayPlace> places;

private:
    int index_;
    QString request_;
    const TPhaseExchange& exchange_;
    bool firstOfDevice_;
};

void AddBeforeTheReply(TPlaceList& list, const TPhaseExchange& exchange)
{
    const TAwaited awaited{&exchange, 0};
    list.Add(QStringLiteral("mid-request"), exchange.sentNs + (exchange.endNs - exchange.sentNs) / 2, awaited);
    list.Add(QStringLiteral("request end +0.3"), exchange.endNs + TVirtualClock::Ms(0.3), awaited);
    if (exchange.chunks.empty())
        return;
    const std::int64_t firstNs = exchange.chunks.front().atNs;
    if (firstNs - exchange.endNs <= LateStartNs)
        return;
    list.Add(QStringLiteral("halfway to reply"), exchange.endNs + (firstNs - exchange.endNs) / 2, awaited);
    list.Add(QStringLiteral("reply -0.5"), firstNs - TVirtualClock::Ms(0.5), awaited);
}

void AddInsideTheReply(TPlaceList& list, const TPhaseExchange& exchange)
{
    int bytesBefore = 0;
    for (std::size_t i = 1; i < exchange.chunks.size(); ++i) {
        bytesBefore += static_cast<int>(exchange.chunks[i - 1].bytes.size());
        const std::int64_t from = exchange.chunks[i - 1].atNs;
        const std::int64_t to = exchange.chunks[i].atNs;
        if (to > from)
            list.Add(QStringLiteral("inside after byte %1").arg(bytesBefore), from + (to - from) / 2, {&exchange, bytesBefore});
    }
}

void AddBehindTheReply(TPlaceList& list, const TPhaseExchange& exchange, const TPhaseExchange* next)
{
    const std::int64_t lastNs = exchange.chunks.empty() ? exchange.endNs : exchange.chunks.back().atNs;
    for (const TBehind& behind : BehindTheReply)
        list.Add(QLatin1String(behind.label), lastNs + TVirtualClock::Ms(behind.ms), {next, 0});
}

} // namespace

std::vector<TStrayPlace> StrayPlaces(const TCaseRun& clean)
{
    const std::vector<TPhaseExchange> exchanges = PhaseExchanges(clean);
    std::vector<TStrayPlace> places;
    // A phase that begins with the connection starts with a device unknown.
    const bool connectionStarts = !clean.trace.writes.empty() && clean.trace.writes.front().atNs >= clean.phaseStartNs;
    for (std::size_t i = 0; i < exchanges.size(); ++i) {
        const bool firstOfDevice = (i == 0 && connectionStarts) || (i > 0 && IsReset(exchanges[i - 1].request));
        TPlaceList list(static_cast<int>(i), exchanges[i], firstOfDevice);
        AddBeforeTheReply(list, exchanges[i]);
        AddInsideTheReply(list, exchanges[i]);
        AddBehindTheReply(list, exchanges[i], i + 1 < exchanges.size() ? &exchanges[i + 1] : nullptr);
        places.insert(places.end(), list.places.begin(), list.places.end());
    }
    return places;
}
