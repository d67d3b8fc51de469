#include "Runtime/Core/Serialize/MemoryCacheReader.h"

#include <cstring>

void MemoryCacheReader::DirectRead(uint8_t* destination, size_t position, size_t size) {
    const size_t length = size_t(m_Array.size());
    size_t available = position < length ? length - position : 0;
    if (available > size) available = size;
    if (available) std::memcpy(destination, m_Array.data() + position, available);
    if (available < size) std::memset(destination + available, 0, size - available);
}

void MemoryCacheReader::LockCacheBlock(size_t block, uint8_t** start, uint8_t** end) {
    const size_t length = size_t(m_Array.size());
    const size_t blockStart = block * kBlockSize;
    // At or past the end of the data the block is empty.
    if (blockStart >= length) {
        *start = *end = m_Array.data() + length;
        return;
    }
    const size_t left = length - blockStart;
    *start = m_Array.data() + blockStart;
    *end = *start + (left < kBlockSize ? left : kBlockSize);
}
