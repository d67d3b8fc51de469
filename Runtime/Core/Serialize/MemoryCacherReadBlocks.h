#pragma once
#include "Runtime/Core/Serialize/CacheReaderBase.h"

// Data already in memory as an array of equally sized blocks (a decompressed
// bundle, a clone's scratch copy). Nothing is owned and nothing is copied to
// lock a block.
class MemoryCacherReadBlocks : public CacheReaderBase {
public:
    MemoryCacherReadBlocks(uint8_t** blocks, size_t dataLength, size_t blockSize)
        : m_Blocks(blocks), m_DataLength(dataLength), m_BlockSize(blockSize) {}

    void DirectRead(uint8_t* destination, size_t position, size_t size) override {
        ReadThroughCache(*this, destination, position, size);
    }
    void LockCacheBlock(size_t block, uint8_t** start, uint8_t** end) override;
    void UnlockCacheBlock(size_t) override {}
    size_t GetCacheSize() const override { return m_BlockSize; }
    const char* GetPathName() const override { return "none"; }
    size_t GetFileLength() const override { return m_DataLength; }
    uint8_t* GetAddressOfMemory() override { return m_Blocks ? m_Blocks[0] : nullptr; }

private:
    uint8_t** m_Blocks;
    size_t m_DataLength;
    size_t m_BlockSize;
};
