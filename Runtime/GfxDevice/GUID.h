#pragma once
#include <cstdint>
#include <string>

// A 128-bit unique identifier, as four 32-bit words in memory order.
struct EngineGUID {
    uint32_t data[4] = {0, 0, 0, 0};
    friend bool operator==(const EngineGUID&, const EngineGUID&) = default;
};

// A new identifier from the system's UUID facility.
void GenerateGUID(EngineGUID& out);
// 32 lower-case hexadecimal digits: each word (native byte order) as 8
// digits, most significant first, without separators. The bundle cache
// names its entries with this text.
std::string GUIDToString(const EngineGUID& guid);
