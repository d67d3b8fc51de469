#pragma once
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Serialize/CacheWriterBase.h"

// Fills a byte array (not owned) in blocks of 256 bytes: the array grows by
// whole blocks, at least doubling its capacity, and is trimmed to the exact
// size by CompleteWriting.
class MemoryCacheWriter : public CacheWriterBase {
public:
    static constexpr size_t kBlockSize = 256;
    explicit MemoryCacheWriter(DynamicArray<uint8_t>& array) : m_Array(array) {}

    bool CompleteWriting(size_t size) override;
    void LockCacheBlock(size_t block, uint8_t** start, uint8_t** end) override;
    void UnlockCacheBlock(size_t) override {}
    size_t GetCacheSize() const override { return kBlockSize; }
    const char* GetPathName() const override { return "MemoryStream"; }
    size_t GetFileLength() const override { return size_t(m_Array.size()); }

private:
    DynamicArray<uint8_t>& m_Array;
};
