#pragma once
#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Threads/Mutex.h"

class TLSFPool;

// A heap of large pools, each managed by a TLSF pool, with a list of large
// blocks on the side for requests a pool should not take. Blocks carry the
// same size header as the default allocator's. A pool is created when no
// pool can serve a request and destroyed as soon as its last block is freed.
// Requests above 2^31 - 1 bytes are refused.
template <class LowLevel>
class DynamicHeapAllocator : public BaseAllocator {
public:
    // Requests whose padded size is below splitSize use the first pool list,
    // all others the second (0 puts everything in the second).
    DynamicHeapAllocator(size_t poolSize, size_t splitSize, bool threadSafe, const char* name);
    ~DynamicHeapAllocator() override;

    void* Allocate(size_t size, int align) override;
    void* Reallocate(void* ptr, size_t size, int align) override;
    void Deallocate(void* ptr) override;
    bool Contains(const void* ptr) override;
    bool SelfCheck() override;
    void CountFreeBlocks(uint32_t* counts, int bucketCount) override;
    void CountUsedBlocks(uint32_t* counts, int bucketCount) override;
    size_t GetBlockSize(const void* ptr) const override;
    void* GetTrackedBlock(void* ptr) override { return ptr; }

    // size + (align - 1) + 4, rounded to at most six significant bits so that
    // freed blocks are reused by requests of similar size.
    static size_t PaddedSize(size_t size, int align);

    int GetPoolCount() const;
    int GetLargeBlockCount() const;

private:
    struct Pool {
        Pool* prev;
        Pool* next;
        TLSFPool* tlsf;
        char* memory;
        uint32_t size;
        int32_t liveBlocks;
        uint32_t liveBytes;
    };
    struct PoolList {
        Pool* head;
        Pool* tail;
    };
    struct LargeBlock {
        LargeBlock* next;
        void* raw;
        void* block;
        size_t size;
    };
    class OptionalLock;

    Pool* FindPool(const void* raw, int* listIndex = nullptr) const;
    Pool* CreatePool(PoolList& list, size_t size);
    void DestroyPool(PoolList& list, Pool* pool);
    void PushFront(PoolList& list, Pool* pool);
    void Unlink(PoolList& list, Pool* pool);
    void CountBlocks(uint32_t* counts, int bucketCount, bool used);

    size_t m_SplitSize;
    PoolList m_Lists[2] = {};
    mutable Mutex m_Mutex;
    bool m_ThreadSafe;
    size_t m_PoolSize;
    LargeBlock* m_LargeBlocks = nullptr;
};

class LowLevelAllocator;
extern template class DynamicHeapAllocator<LowLevelAllocator>;
