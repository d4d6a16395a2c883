/*
 * Parses one numeric option value strictly, and words the message for a refused one.
 */
#include "sim/option_number.h"

#include <cerrno>
#include <cstdlib>

std::optional<long> ParseOptionNumber(const char* text, long lo, long hi)
{
    if (!text || !*text)
        return std::nullopt;
    // The base is fixed, so a leading zero does not mean octal: "010" is 10.
    int base = 10;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text += 2;
    }
    // strtol reports overflow only through errno and never clears it.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, base);
    if (errno != 0 || end == text || *end != '\0' || value < lo || value > hi)
        return std::nullopt;
    return value;
}

std::string BadOptionValue(const char* option, const char* value)
{
    return std::string("invalid value for --") + option + ": '" + (value ? value : "") + "'";
}
