#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Runtime/Core/Serialize/CacheWriterBase.h"

// Cursor over one locked block of a block sink. A write that would fill the
// block exactly moves on to the next block, which is locked at once.
class CachedWriter {
public:
    CachedWriter() = default;
    CachedWriter(const CachedWriter&) = delete;
    CachedWriter& operator=(const CachedWriter&) = delete;

    void InitWrite(CacheWriterBase& cacher);
    // Unlocks the block and completes the sink at the final position.
    bool CompleteWriting();

    size_t GetPosition() const { return size_t(m_Cursor - m_BlockStart) + m_Block * m_CacheSize; }

    void Write(const void* source, size_t size) {
        if (FitsBeforeEnd(size)) {
            std::memcpy(m_Cursor, source, size);
            m_Cursor += size;
        } else {
            WriteSlow(static_cast<const uint8_t*>(source), size);
        }
    }
    template <class T>
    void WriteValue(const T& value) {
        if (FitsBeforeEnd(sizeof(T))) {
            std::memcpy(m_Cursor, &value, sizeof(T));
            m_Cursor += sizeof(T);
        } else {
            UpdateWriteCache(&value, sizeof(T));
        }
    }
    void WriteByte(uint8_t value) {
        if (FitsBeforeEnd(1)) *m_Cursor++ = value;
        else UpdateWriteCache(&value, 1);
    }
    // The block-crossing write of at most one block.
    void UpdateWriteCache(const void* source, size_t size);
    // Zero bytes up to the next multiple of 4.
    void Align() {
        while ((size_t(m_Cursor - m_BlockStart) & 3) != 0) WriteByte(0);
    }

    CacheWriterBase* GetCacher() const { return m_Cacher; }

private:
    static constexpr size_t kNoBlock = ~size_t(0);

    // Strictly inside: a write that would fill the block takes the crossing path.
    bool FitsBeforeEnd(size_t size) const { return ptrdiff_t(size) < m_BlockEnd - m_Cursor; }
    void WriteSlow(const uint8_t* source, size_t size);

    uint8_t* m_Cursor = nullptr;
    uint8_t* m_BlockStart = nullptr;
    uint8_t* m_BlockEnd = nullptr;
    size_t m_Block = kNoBlock;
    size_t m_CacheSize = 0;
    CacheWriterBase* m_Cacher = nullptr;
};
