#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Requests of one kind: those with a letter, maybe only those with a given
// first parameter byte.
struct RequestKind {
    uint8_t letter;
    std::optional<uint8_t> parameter;

    bool Matches(const std::vector<uint8_t>& request) const
    {
        return request[0] == letter && (!parameter || (request.size() > 1 && request[1] == *parameter));
    }
};

// The one stray byte of a run, beside the reply to the nth request of a
// kind (counted from 1 since the start).
struct OneStray {
    bool before;   // before the reply's first byte, else after its last
    RequestKind kind;
    long nth;
    uint8_t value = 0x55;
    int gapMs = 0; // 0: on the line with the reply; else this far off, in a write of its own
};

// What a dirty line puts around the device's replies, as real ones do: a
// terminator the firmware sends, an RS-485 converter's turnaround glitch.
struct DirtyDevice {
    int appendBytes = 0;   // 0xA5 bytes right behind each reply...
    std::string appendTo;  // ...to requests with these letters; empty: to all
    std::optional<OneStray> stray;

    bool AppendsTo(uint8_t letter) const
    {
        return appendBytes > 0 && (appendTo.empty() || appendTo.find(static_cast<char>(letter)) != std::string::npos);
    }
};
