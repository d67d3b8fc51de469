#pragma once
#include <cstddef>
#include <cstdint>

// A block source: its bytes seen as consecutive blocks of GetCacheSize()
// bytes; block b covers [b * size, (b + 1) * size). The cached reader locks
// one block at a time.
class CacheReaderBase {
public:
    virtual ~CacheReaderBase() = default;

    // Copies bytes at an absolute position without the caller's block.
    virtual void DirectRead(uint8_t* destination, size_t position, size_t size) = 0;
    // Makes block `block` available: [*start, *end) are its valid bytes. A
    // block at or past the end of the source is empty (start == end).
    virtual void LockCacheBlock(size_t block, uint8_t** start, uint8_t** end) = 0;
    virtual void UnlockCacheBlock(size_t block) = 0;
    virtual size_t GetCacheSize() const = 0;
    virtual const char* GetPathName() const = 0;
    virtual size_t GetFileLength() const = 0;
    // Only sources lying in one piece of memory answer; others log an error
    // and return null.
    virtual uint8_t* GetAddressOfMemory();
};

// Reads any range through a reader's block interface; bytes the source does
// not have are zero-filled.
void ReadThroughCache(CacheReaderBase& reader, uint8_t* destination, size_t position, size_t size);
