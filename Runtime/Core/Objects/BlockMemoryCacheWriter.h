#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Serialize/CacheWriterBase.h"

// An in-memory stream of equal 256-byte blocks, allocated on demand under the
// writer's label. Reused from byte 0 for object after object, it costs no
// more blocks than the largest of them (object cloning).
class BlockMemoryCacheWriter : public CacheWriterBase {
public:
    static constexpr size_t kBlockSize = 256;

    explicit BlockMemoryCacheWriter(MemoryLabel label);
    ~BlockMemoryCacheWriter() override;
    BlockMemoryCacheWriter(const BlockMemoryCacheWriter&) = delete;
    BlockMemoryCacheWriter& operator=(const BlockMemoryCacheWriter&) = delete;

    // Records the length and keeps exactly length / 256 + 1 blocks.
    bool CompleteWriting(size_t length) override;
    // The block count grows to at least block + 1 first.
    void LockCacheBlock(size_t block, uint8_t** start, uint8_t** end) override;
    void UnlockCacheBlock(size_t block) override;
    size_t GetCacheSize() const override { return kBlockSize; }
    const char* GetPathName() const override { return "MemoryStream"; }
    size_t GetFileLength() const override { return size_t(m_DataLength); }

    uint8_t** GetBlocks() { return m_Blocks.data(); }
    size_t GetBlockCount() const { return m_Blocks.size(); }
    int GetLockCount() const { return m_LockCount; }

private:
    void ResizeBlocks(size_t count);

    uint64_t m_DataLength = 0;
    int32_t m_LockCount = 0;
    MemoryLabel m_Label;
    std::vector<uint8_t*, STLAllocator<uint8_t*, kMemFile>> m_Blocks;
};
