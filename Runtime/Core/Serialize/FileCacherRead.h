#pragma once
#include <cstdint>
#include <functional>
#include <map>

#include "Runtime/Core/Serialize/CacheReaderBase.h"
#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Core/Serialize/SerializeFileAccess.h"

// A file on disk read through a small cache of blocks with least-recently-used
// eviction. Allocate it under the File label; its blocks use that label too.
class FileCacherRead : public CacheReaderBase {
public:
    FileCacherRead(const char* path, size_t blockSize, size_t maxCachedBlocks);
    ~FileCacherRead() override;
    FileCacherRead(const FileCacherRead&) = delete;
    FileCacherRead& operator=(const FileCacherRead&) = delete;

    void DirectRead(uint8_t* destination, size_t position, size_t size) override;
    void LockCacheBlock(size_t block, uint8_t** start, uint8_t** end) override;
    void UnlockCacheBlock(size_t block) override;
    size_t GetCacheSize() const override { return m_BlockSize; }
    const char* GetPathName() const override { return m_Path.c_str(); }
    size_t GetFileLength() const override { return size_t(m_FileSize); }
    // Blocks held right now, locked or not.
    size_t GetCachedBlockCount() const { return m_CachedBlocks.size(); }
    bool IsBlockCached(size_t block) const { return m_CachedBlocks.count(block) != 0; }

private:
    struct CacheBlock {
        uint8_t* data = nullptr;
        int32_t index = 0;
        int32_t lockCount = 0;
        int32_t lastUse = 0;
    };
    using BlockMap = std::map<size_t, CacheBlock, std::less<size_t>,
                              STLAllocator<std::pair<const size_t, CacheBlock>, kMemFile>>;

    // Bytes of block b that lie inside the file (0 past the end).
    size_t ValidBytesOfBlock(size_t block) const;
    void EvictOne();

    BlockMap m_CachedBlocks;
    EngineString m_Path;
    size_t m_BlockSize;
    size_t m_MaxCachedBlocks;
    int32_t m_AccessCounter = 0;
    uint64_t m_FileSize = 0;
    SerializeFile m_File;
};
