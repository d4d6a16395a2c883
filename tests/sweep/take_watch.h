#pragma once
#include "line_trace.h"
#include "live_fields.h"

#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// The oracle's look at every reply the poll cycle takes (the module repaints
// its owner after each): the reply must be the device's answer to the
// request the module sent last. From a second after the stray on, a wrong
// take is a wrong value; before that it may happen, as long as the fields
// are right again by the end, which the expected live fields built here
// from the device's true replies tell.
class TTakeWatch {
public:
    static constexpr std::int64_t MendingNs = 1000000000;

    TTakeWatch(const TLineTrace& trace, std::optional<std::int64_t> strayAtNs, const TLiveFields& before);

    // The module has just taken the reply in `taken`.
    void OnTake(std::int64_t nowNs, const unsigned char* taken, int slotCount);

    const QStringList& WrongTakes() const { return wrongTakes_; }
    const std::vector<std::int64_t>& GoodTakes() const { return goodTakes_; }
    const TLiveFields& Expected() const { return expected_; }

private:
    bool Counts(std::int64_t nowNs) const { return !strayAtNs_ || nowNs > *strayAtNs_ + MendingNs; }
    void NoteWrong(std::int64_t nowNs, const TLineTrace::TWrite& write, const unsigned char* taken,
                   std::size_t length, const std::optional<std::vector<std::uint8_t>>& truth);

    const TLineTrace& trace_;
    std::optional<std::int64_t> strayAtNs_;
    TLiveFields expected_;
    QStringList wrongTakes_;
    std::vector<std::int64_t> goodTakes_;
};
