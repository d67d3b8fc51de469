#include "Runtime/Core/Serialize/MemoryCacherReadBlocks.h"

void MemoryCacherReadBlocks::LockCacheBlock(size_t block, uint8_t** start, uint8_t** end) {
    const size_t blockStart = block * m_BlockSize;
    // A block past the data has no pointer in the table: hand out an empty one.
    if (blockStart >= m_DataLength) {
        *start = *end = nullptr;
        return;
    }
    const size_t left = m_DataLength - blockStart;
    *start = m_Blocks[block];
    *end = *start + (left < m_BlockSize ? left : m_BlockSize);
}
