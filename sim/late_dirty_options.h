#pragma once
#include <getopt.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sim/dirty_device.h"
#include "sim/late_device.h"

// The command line options of a late or dirty device. Some of them only
// make sense together, and they may come in any order: they are gathered one
// by one, then checked as a whole.
class LateDirtyOptions {
public:
    // Their entries for getopt_long(), without the closing one.
    static std::vector<option> GetoptEntries();

    // Takes the value of one of them; false for an option that is none of
    // them. A bad value leaves its message in `error`.
    bool Take(int id, const char* value, std::string& error);
    // What they say; the message when they do not fit together.
    std::string Build(LateDevice& late, DirtyDevice& dirty) const;

private:
    std::optional<long> Number(int id) const;
    bool TakeText(int id, const char* value, std::string& error);
    std::string BuildLate(LateDevice& late) const;
    std::string BuildDirty(DirtyDevice& dirty) const;
    std::string BuildStray(DirtyDevice& dirty) const;

    std::map<int, long> numbers_;
    bool ignoreWhileAnswering_ = false;
    std::optional<std::string> appendTo_;
    std::optional<OneStray> stray_;
    int strayPlaces_ = 0;
};
