#include "Runtime/Core/Serialize/MemoryCacheWriter.h"

#include <cstring>
#include <utility>

void MemoryCacheWriter::LockCacheBlock(size_t block, uint8_t** start, uint8_t** end) {
    const size_t needed = block * kBlockSize + kBlockSize;
    if (needed > m_Array.size()) {
        if (m_Array.capacity() < needed) {
            const size_t doubled = size_t(m_Array.capacity()) * 2;
            m_Array.Reserve(doubled > needed ? doubled : needed);
        }
        m_Array.ResizeUninitialized(needed);
    }
    *start = m_Array.data() + block * kBlockSize;
    *end = *start + kBlockSize;
}

bool MemoryCacheWriter::CompleteWriting(size_t size) {
    if (m_Array.capacity() < size) m_Array.Reserve(size);
    m_Array.ResizeUninitialized(size);
    if (m_Array.owns_data() && m_Array.capacity() > size) {
        // Trim to the exact size: move the bytes into storage of that size.
        DynamicArray<uint8_t> exact(m_Array.label());
        exact.Reserve(size);
        exact.ResizeUninitialized(size);
        if (size) std::memcpy(exact.data(), m_Array.data(), size);
        m_Array = std::move(exact);
    }
    return true;
}
