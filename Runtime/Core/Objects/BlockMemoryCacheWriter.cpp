#include "Runtime/Core/Objects/BlockMemoryCacheWriter.h"

#include <algorithm>

#include "Runtime/Core/Memory/MemoryManager.h"

BlockMemoryCacheWriter::BlockMemoryCacheWriter(MemoryLabel label) : m_Label(label) { m_Blocks.reserve(256); }

BlockMemoryCacheWriter::~BlockMemoryCacheWriter() { ResizeBlocks(0); }

void BlockMemoryCacheWriter::ResizeBlocks(size_t count) {
    while (m_Blocks.size() > count) {
        FreeWithLabel(m_Blocks.back(), m_Label);
        m_Blocks.pop_back();
    }
    if (m_Blocks.size() >= count) return;
    if (m_Blocks.capacity() < count) m_Blocks.reserve(std::max(count, m_Blocks.capacity() * 2));
    while (m_Blocks.size() < count)
        m_Blocks.push_back(static_cast<uint8_t*>(MallocWithLabel(kBlockSize, 16, m_Label, 0, __FILE__, __LINE__)));
}

bool BlockMemoryCacheWriter::CompleteWriting(size_t length) {
    m_DataLength = length;
    ResizeBlocks(length / kBlockSize + 1);
    return true;
}

void BlockMemoryCacheWriter::LockCacheBlock(size_t block, uint8_t** start, uint8_t** end) {
    if (m_Blocks.size() < block + 1) ResizeBlocks(block + 1);
    *start = m_Blocks[block];
    *end = *start ? *start + kBlockSize : *start;
    ++m_LockCount;
}

void BlockMemoryCacheWriter::UnlockCacheBlock(size_t) { --m_LockCount; }
