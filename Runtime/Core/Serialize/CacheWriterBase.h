#pragma once
#include <cstddef>
#include <cstdint>

// A block sink: the cached writer locks one block at a time, growing the
// output as it goes, and finishes with CompleteWriting(final size).
class CacheWriterBase {
public:
    virtual ~CacheWriterBase() = default;

    virtual bool CompleteWriting(size_t size) = 0;
    // Kept for the slot layout: answers false in every writer, nothing asks it.
    virtual bool ReservedQuery() const { return false; }
    virtual void LockCacheBlock(size_t block, uint8_t** start, uint8_t** end) = 0;
    virtual void UnlockCacheBlock(size_t block) = 0;
    virtual size_t GetCacheSize() const = 0;
    virtual const char* GetPathName() const = 0;
    virtual size_t GetFileLength() const = 0;
    // No writer lies in one piece of memory: logs an error and returns null.
    virtual uint8_t* GetAddressOfMemory();
};
