#include "Runtime/Core/Serialize/CacheReaderBase.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Logging/LogMessage.h"

uint8_t* CacheReaderBase::GetAddressOfMemory() {
    ErrorString("GetAddressOfMemory called on CacheReaderBase which does not support it");
    return nullptr;
}

void ReadThroughCache(CacheReaderBase& reader, uint8_t* destination, size_t position, size_t size) {
    if (size == 0) return;
    const size_t blockSize = reader.GetCacheSize();
    const size_t first = position / blockSize;
    const size_t last = (position + size - 1) / blockSize;
    const size_t wantedEnd = position + size;
    // Whatever no block supplies (past the end of the source) reads as zero.
    std::memset(destination, 0, size);
    for (size_t b = first; b <= last; ++b) {
        uint8_t* start = nullptr;
        uint8_t* end = nullptr;
        reader.LockCacheBlock(b, &start, &end);
        const size_t blockPos = b * blockSize;
        const size_t validEnd = blockPos + size_t(end - start);
        const size_t from = std::max(position, blockPos);
        const size_t to = std::min(wantedEnd, validEnd);
        if (from < to) std::memcpy(destination + (from - position), start + (from - blockPos), to - from);
        reader.UnlockCacheBlock(b);
    }
}
