#include "Runtime/Core/Web/CRC32.h"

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
