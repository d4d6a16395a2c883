#pragma once
#include <QString>

#include <cstdint>
#include <vector>

// How the sweep writes bytes, requests and moments in what it prints.

// "0a ff 12"
QString HexBytes(const std::uint8_t* bytes, std::size_t count);
QString HexBytes(const std::vector<std::uint8_t>& bytes);
// A request as its letter and its parameters in hex: "f 0b", "S 23 7f".
QString RequestText(const std::vector<std::uint8_t>& request);
// Virtual milliseconds since the case began, three decimals: "1234.567 ms".
QString MsText(std::int64_t ns);
