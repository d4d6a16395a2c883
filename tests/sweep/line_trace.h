#pragma once
#include <cstdint>
#include <vector>

// What happened on the virtual line in one run, in the order it happened:
// the program's requests, the chunks it received, the device's exchanges and
// events, the time-out questions. The stray places are found from a clean
// run's trace, and the oracle judges a case by its own. (The simulator's own
// records are copied here: its headers cannot meet the module's in one file.)
struct TLineTrace {
    struct TWrite {
        std::vector<std::uint8_t> bytes;
        std::int64_t atNs;
        long order;
    };
    struct TChunk {
        std::int64_t atNs;
        std::vector<std::uint8_t> bytes;
        long order;
    };
    // One request as the device took it and what it answered (reply empty: nothing).
    struct TExchange {
        std::vector<std::uint8_t> request;
        std::vector<std::uint8_t> reply;
        double heardAt; // seconds, when the request's last byte came through
    };
    struct TEvent {
        enum class Kind { Reset, TalkOver, Ignored, StraySent };
        Kind kind;
        double at; // seconds
    };

    std::vector<TWrite> writes;
    std::vector<TChunk> chunks;
    std::vector<TExchange> exchanges;
    std::vector<TEvent> events;
    std::vector<std::int64_t> questions; // when "RX-TimeOut! Retry?" came
    long nextOrder = 0;

    void AddWrite(const unsigned char* bytes, int count, std::int64_t atNs)
    {
        writes.push_back({std::vector<std::uint8_t>(bytes, bytes + count), atNs, nextOrder++});
    }
    void AddChunk(std::int64_t atNs, const std::vector<std::uint8_t>& bytes) { chunks.push_back({atNs, bytes, nextOrder++}); }
};
