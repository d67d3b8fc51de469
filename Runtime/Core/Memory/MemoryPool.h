#pragma once
#include <cstddef>

#include "Runtime/Core/Memory/MemoryLabels.h"

// Hands out blocks of one fixed size from large allocations ("bubbles") and
// takes them back onto a LIFO free list, so small objects that come and go
// often cost no allocator call. Bubbles are only released all together.
// Takes no lock: one pool must not be used from two threads at once. The
// pool does not check that a freed block is its own or still in use.
class MemoryPool {
public:
    // Blocks are at least 8 bytes (a free block holds the free-list link);
    // a bubble holds at least one block. threadSafe and name are kept for
    // callers and not used.
    MemoryPool(bool threadSafe, const char* name, int blockSize, int bubbleSize, MemoryLabel label = kMemPoolAlloc);
    ~MemoryPool();
    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;

    void* Allocate() { return Allocate(size_t(m_BlockSize)); }
    // Null (with an error) when size exceeds the block size, or when no
    // bubble can be obtained.
    void* Allocate(size_t size);
    // Null is ignored.
    void Deallocate(void* block);
    // Frees every bubble; outstanding blocks become invalid.
    void DeallocateAll();

    int GetBlockSize() const { return m_BlockSize; }
    int GetBubbleSize() const { return m_BubbleSize; }
    int GetBlocksPerBubble() const { return m_BlocksPerBubble; }
    int GetBubbleCount() const { return m_BubbleCount; }
    MemoryLabel GetLabel() const { return m_Label; }

private:
    void AddBubble();

    int m_BlockSize;
    int m_BubbleSize;
    int m_BlocksPerBubble;
    void** m_Bubbles = nullptr;  // storage under the pool's label
    int m_BubbleCount = 0;
    int m_BubbleCapacity = 0;
    void* m_FreeList = nullptr;
    bool m_CanGrow = true;
    MemoryLabel m_Label;
};

// Pools registered here are destroyed (and freed under label 62) at engine
// shut-down by the registry's clean-up.
void RegisterMemoryPool(MemoryPool* pool);
int GetRegisteredMemoryPoolCount();

// The registry's engine start-up pair (order key 0).
void CreateMemoryPoolRegistry();
void DestroyMemoryPoolRegistry();
