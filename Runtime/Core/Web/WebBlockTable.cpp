#include "Runtime/Core/Web/WebBlockTable.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"

bool WebBlockTable::Init(uint64_t expectedSize) {
    Free();
    const uint64_t count = expectedSize / kBlockSize + 1;
    if (count > SIZE_MAX / sizeof(uint8_t*)) return false;
    m_Blocks = static_cast<uint8_t**>(MallocWithLabel(size_t(count) * sizeof(uint8_t*), 16, m_Label,
                                                      kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
    if (!m_Blocks) {
        ConsolePrintf("Could not allocate small decompress buffer block (size %d)\n", int(kBlockSize));
        return false;
    }
    std::memset(m_Blocks, 0, size_t(count) * sizeof(uint8_t*));
    m_BlockCount = size_t(count);
    m_Capacity = expectedSize;
    return true;
}

bool WebBlockTable::Write(uint64_t offset, const void* bytes, size_t count) {
    if (!m_Blocks || offset > m_Capacity || count > m_Capacity - offset) return false;
    const uint8_t* src = static_cast<const uint8_t*>(bytes);
    while (count > 0) {
        const size_t index = size_t(offset / kBlockSize);
        const size_t position = size_t(offset % kBlockSize);
        if (!m_Blocks[index]) {
            m_Blocks[index] = static_cast<uint8_t*>(MallocWithLabel(
                kBlockSize, 16, m_Label, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
            if (!m_Blocks[index]) {
                ConsolePrintf("Could not allocate small decompress buffer block (size %d)\n", int(kBlockSize));
                return false;
            }
        }
        const size_t step = std::min(count, kBlockSize - position);
        std::memcpy(m_Blocks[index] + position, src, step);
        src += step;
        offset += step;
        count -= step;
    }
    return true;
}

bool WebBlockTable::Read(uint64_t offset, void* out, size_t count) const {
    if (!m_Blocks || offset > m_Capacity || count > m_Capacity - offset) return false;
    uint8_t* dst = static_cast<uint8_t*>(out);
    while (count > 0) {
        const size_t index = size_t(offset / kBlockSize);
        const size_t position = size_t(offset % kBlockSize);
        if (!m_Blocks[index]) return false;
        const size_t step = std::min(count, kBlockSize - position);
        std::memcpy(dst, m_Blocks[index] + position, step);
        dst += step;
        offset += step;
        count -= step;
    }
    return true;
}

void WebBlockTable::Free() {
    if (m_Blocks) {
        for (size_t i = 0; i < m_BlockCount; ++i)
            if (m_Blocks[i]) FreeWithLabel(m_Blocks[i], m_Label);
        FreeWithLabel(m_Blocks, m_Label);
    }
    m_Blocks = nullptr;
    m_BlockCount = 0;
    m_Capacity = 0;
}
