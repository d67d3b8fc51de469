#include "Runtime/Core/Serialize/CachedWriter.h"

#include <algorithm>

void CachedWriter::InitWrite(CacheWriterBase& cacher) {
    m_Cacher = &cacher;
    m_CacheSize = cacher.GetCacheSize();
    m_Block = 0;
    m_Cacher->LockCacheBlock(0, &m_BlockStart, &m_BlockEnd);
    m_Cursor = m_BlockStart;
}

void CachedWriter::UpdateWriteCache(const void* sourceVoid, size_t size) {
    const uint8_t* source = static_cast<const uint8_t*>(sourceVoid);
    const size_t position = GetPosition();
    const size_t inBlock = m_Cursor < m_BlockEnd ? std::min(size, size_t(m_BlockEnd - m_Cursor)) : 0;
    if (inBlock) std::memcpy(m_Cursor, source, inBlock);

    const size_t end = position + size;
    const size_t block = end / m_CacheSize;
    if (block == m_Block) {
        m_Cursor = m_BlockStart + (end - block * m_CacheSize);
        return;
    }
    m_Cacher->UnlockCacheBlock(m_Block);
    m_Block = block;
    m_Cacher->LockCacheBlock(block, &m_BlockStart, &m_BlockEnd);
    const size_t blockPos = block * m_CacheSize;
    m_Cursor = m_BlockStart + (end - blockPos);
    // The part of [position, end) that lies in the new block.
    const size_t from = std::max(position + inBlock, blockPos);
    if (from < end) std::memcpy(m_BlockStart + (from - blockPos), source + (from - position), end - from);
}

void CachedWriter::WriteSlow(const uint8_t* source, size_t size) {
    while (size > 0) {
        const size_t part = std::min(m_CacheSize, size);
        UpdateWriteCache(source, part);
        source += part;
        size -= part;
    }
}

bool CachedWriter::CompleteWriting() {
    const size_t position = GetPosition();
    if (m_Block != kNoBlock) m_Cacher->UnlockCacheBlock(m_Block);
    m_Block = kNoBlock;
    m_Cursor = m_BlockStart = m_BlockEnd = nullptr;
    return m_Cacher ? m_Cacher->CompleteWriting(position) : false;
}
