#pragma once
#include <optional>
#include <string>

// A number on the command line: decimal, or hexadecimal with a 0x prefix,
// within lo..hi; none when the text is anything else.
std::optional<long> ParseOptionNumber(const char* text, long lo, long hi);

// The message for an option given a value it cannot take.
std::string BadOptionValue(const char* option, const char* value);
