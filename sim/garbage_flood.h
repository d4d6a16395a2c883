#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// A burst of line noise the device sends unasked: bytes without any order a
// reply could have, the same for the same seed so a run can be repeated.
// `seed` is advanced, so consecutive floods differ.
std::vector<uint8_t> GarbageFlood(size_t count, uint32_t& seed);

// Bytes in one flood: far more than a receive buffer of a few hundred bytes
// and than one chunk the far end reads at a time.
constexpr size_t FloodBytes = 4096;
