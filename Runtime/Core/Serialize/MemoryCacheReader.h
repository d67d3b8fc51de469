#pragma once
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Serialize/CacheReaderBase.h"

// Reads a byte array (not owned) in blocks of 256 bytes.
class MemoryCacheReader : public CacheReaderBase {
public:
    static constexpr size_t kBlockSize = 256;
    explicit MemoryCacheReader(DynamicArray<uint8_t>& array) : m_Array(array) {}

    void DirectRead(uint8_t* destination, size_t position, size_t size) override;
    void LockCacheBlock(size_t block, uint8_t** start, uint8_t** end) override;
    void UnlockCacheBlock(size_t) override {}
    size_t GetCacheSize() const override { return kBlockSize; }
    const char* GetPathName() const override { return "MemoryStream"; }
    size_t GetFileLength() const override { return size_t(m_Array.size()); }
    uint8_t* GetAddressOfMemory() override { return m_Array.data(); }

private:
    DynamicArray<uint8_t>& m_Array;
};
