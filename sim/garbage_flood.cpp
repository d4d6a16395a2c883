#include "sim/garbage_flood.h"

std::vector<uint8_t> GarbageFlood(size_t count, uint32_t& seed)
{
    // xorshift32: cheap, repeatable and with every byte value; a zero state
    // would stay zero, so it is moved off zero first.
    uint32_t state = seed != 0 ? seed : 0x9E3779B9u;
    std::vector<uint8_t> bytes(count);
    for (uint8_t& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<uint8_t>(state >> 24);
    }
    seed = state;
    return bytes;
}
