#pragma once
#include <cstdint>
#include <string>

// What a dirty line puts around the device's replies, as real ones do: a
// terminator the firmware sends, an RS-485 converter's turnaround glitch.
struct DirtyDevice {
    int appendBytes = 0;   // 0xA5 bytes right behind each reply...
    std::string appendTo;  // ...to requests with these letters; empty: to all

    bool AppendsTo(uint8_t letter) const
    {
        return appendBytes > 0 && (appendTo.empty() || appendTo.find(static_cast<char>(letter)) != std::string::npos);
    }
};
