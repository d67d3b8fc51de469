#include "Runtime/Core/Misc/CRC32.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

uint32_t CRC32Update(uint32_t running, const void* bytes, size_t length) {
    // zlib keeps the running value inverted between calls.
    uLong crc = ~running & 0xFFFFFFFFu;
    const Bytef* p = static_cast<const Bytef*>(bytes);
    while (length > 0) {
        const uInt step = uInt(std::min<size_t>(length, UINT_MAX));
        crc = crc32(crc, p, step);
        p += step;
        length -= step;
    }
    return ~uint32_t(crc);
}

namespace {
uint32_t s_Crc32Table[256];
bool s_Crc32TableReady = false;

uint32_t Reflect(uint32_t value, int bits) {
    uint32_t result = 0;
    for (int i = 0; i < bits; ++i)
        if (value & (1u << i)) result |= 1u << (bits - 1 - i);
    return result;
}
}  // namespace

void InitializeCrc32Table() {
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t crc = Reflect(i, 8) << 24;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
        s_Crc32Table[i] = Reflect(crc, 32);
    }
    s_Crc32TableReady = true;
}

bool IsCrc32TableReady() { return s_Crc32TableReady; }
const uint32_t* GetCrc32Table() { return s_Crc32Table; }

uint32_t ComputeCRC32(std::string_view text) {
    if (text.empty()) return 0;
    return CRC32End(CRC32Update(CRC32Begin(), text.data(), text.size()));
}

uint32_t CRC32AppendPath(uint32_t running, std::string_view name, char separator) {
    if (running != CRC32Begin()) running = CRC32Update(running, &separator, 1);
    return CRC32Update(running, name.data(), name.size());
}
