#include "Runtime/Core/Memory/DynamicHeapAllocator.h"

#include <algorithm>
#include <cstring>

#include "Platform/TLSF/TLSF.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/AllocationHeader.h"
#include "Runtime/Core/Memory/LowLevelAllocator.h"
#include "Runtime/Core/Threads/Thread.h"

namespace Header = AllocationHeader;

// Holds the heap's mutex when the heap is thread-safe (or when asked to).
template <class LowLevel>
class DynamicHeapAllocator<LowLevel>::OptionalLock {
public:
    OptionalLock(Mutex& m, bool on) : m_Mutex(on ? &m : nullptr) {
        if (m_Mutex) m_Mutex->Lock();
    }
    ~OptionalLock() {
        if (m_Mutex) m_Mutex->Unlock();
    }
    OptionalLock(const OptionalLock&) = delete;
    OptionalLock& operator=(const OptionalLock&) = delete;

private:
    Mutex* m_Mutex;
};

namespace {
int FloorLog2(size_t v) { return v ? 63 - __builtin_clzll(static_cast<unsigned long long>(v)) : 0; }
}  // namespace

template <class LowLevel>
DynamicHeapAllocator<LowLevel>::DynamicHeapAllocator(size_t poolSize, size_t splitSize, bool threadSafe,
                                                     const char* name)
    : BaseAllocator(name), m_SplitSize(splitSize), m_ThreadSafe(threadSafe), m_PoolSize(poolSize) {}

template <class LowLevel>
DynamicHeapAllocator<LowLevel>::~DynamicHeapAllocator() {
    // Pools go; large blocks stay valid for whoever still holds them.
    for (PoolList& list : m_Lists) {
        for (Pool* p = list.head; p;) {
            Pool* next = p->next;
            TLSFPool::Destroy(p->tlsf);
            LowLevel::Free(p->memory);
            LowLevel::Free(p);
            p = next;
        }
        list = {};
    }
}

template <class LowLevel>
size_t DynamicHeapAllocator<LowLevel>::PaddedSize(size_t size, int align) {
    size_t padded = Header::RawSize(size, align);
    if (padded > 32) {
        size_t granularity = size_t(1) << (FloorLog2(padded) - 5);
        padded = (padded + granularity - 1) & ~(granularity - 1);
    }
    return padded;
}

template <class LowLevel>
void DynamicHeapAllocator<LowLevel>::PushFront(PoolList& list, Pool* pool) {
    MutexLock lock(m_Mutex);
    pool->prev = nullptr;
    pool->next = list.head;
    if (list.head) list.head->prev = pool;
    list.head = pool;
    if (!list.tail) list.tail = pool;
}

template <class LowLevel>
void DynamicHeapAllocator<LowLevel>::Unlink(PoolList& list, Pool* pool) {
    MutexLock lock(m_Mutex);
    if (pool->prev) pool->prev->next = pool->next;
    else list.head = pool->next;
    if (pool->next) pool->next->prev = pool->prev;
    else list.tail = pool->prev;
    pool->prev = pool->next = nullptr;
}

template <class LowLevel>
typename DynamicHeapAllocator<LowLevel>::Pool* DynamicHeapAllocator<LowLevel>::CreatePool(PoolList& list, size_t size) {
    // Under memory pressure settle for a smaller pool, as long as it stays
    // well above the request.
    size_t amount = m_PoolSize;
    void* memory = LowLevel::Malloc(amount);
    while (!memory && amount / 2 > size * 2) {
        amount /= 2;
        memory = LowLevel::Malloc(amount);
    }
    if (!memory) return nullptr;
    TLSFPool* tlsf = TLSFPool::Create(memory, amount);
    Pool* pool = tlsf ? static_cast<Pool*>(LowLevel::Malloc(sizeof(Pool))) : nullptr;
    if (!pool) {
        // Too small a region for a pool: the request becomes a large block.
        TLSFPool::Destroy(tlsf);
        LowLevel::Free(memory);
        return nullptr;
    }
    *pool = Pool{nullptr, nullptr, tlsf, static_cast<char*>(memory), uint32_t(amount), 0, 0};
    m_ReservedSize += amount;
    PushFront(list, pool);
    return pool;
}

template <class LowLevel>
void DynamicHeapAllocator<LowLevel>::DestroyPool(PoolList& list, Pool* pool) {
    Unlink(list, pool);
    TLSFPool::Destroy(pool->tlsf);
    LowLevel::Free(pool->memory);
    m_ReservedSize -= pool->size;
    LowLevel::Free(pool);
}

template <class LowLevel>
typename DynamicHeapAllocator<LowLevel>::Pool* DynamicHeapAllocator<LowLevel>::FindPool(const void* raw,
                                                                                      int* listIndex) const {
    const char* p = static_cast<const char*>(raw);
    for (int i = 0; i < 2; ++i)
        for (Pool* pool = m_Lists[i].head; pool; pool = pool->next)
            if (p >= pool->memory && p < pool->memory + pool->size) {
                if (listIndex) *listIndex = i;
                return pool;
            }
    return nullptr;
}

template <class LowLevel>
void* DynamicHeapAllocator<LowLevel>::Allocate(size_t size, int align) {
    if (size > Header::kMaxBlockSize) return nullptr;
    bool outOfMemory = false;
    void* block = nullptr;
    {
        OptionalLock lock(m_Mutex, m_ThreadSafe);
        size_t padded = PaddedSize(size, align);
        PoolList& list = m_Lists[padded < m_SplitSize ? 0 : 1];
        Pool* pool = list.head;
        void* raw = pool ? pool->tlsf->Allocate(padded) : nullptr;
        if (!raw && size < m_PoolSize / 4) {
            for (Pool* p = list.tail; p && !raw; p = p->prev) {
                if (p == list.head) continue;
                if ((raw = p->tlsf->Allocate(padded))) {
                    pool = p;
                    Unlink(list, p);
                    PushFront(list, p);
                }
            }
            if (!raw && size * 2 < m_PoolSize) {
                pool = CreatePool(list, size);
                if (pool && !(raw = pool->tlsf->Allocate(padded))) {
                    DestroyPool(list, pool);  // an empty pool is never kept
                    pool = nullptr;
                }
            }
        }
        LargeBlock* large = nullptr;
        if (raw) {
            pool->liveBlocks += 1;
            pool->liveBytes += uint32_t(size);
        } else {
            large = static_cast<LargeBlock*>(LowLevel::Malloc(sizeof(LargeBlock)));
            raw = large ? LowLevel::Malloc(padded) : nullptr;
            if (!raw) {
                LowLevel::Free(large);
                outOfMemory = true;
            } else {
                m_ReservedSize += size;
                MutexLock listLock(m_Mutex);
                large->next = m_LargeBlocks;
                m_LargeBlocks = large;
            }
        }
        if (raw) {
            block = Header::Layout(raw, size, align);
            AddBlockStats(size, Header::kOverheadPerBlock);
            if (large) *large = LargeBlock{large->next, raw, block, size};
        }
    }
    if (outOfMemory)
        ConsolePrintf("DynamicHeapAllocator out of memory - Could not get memory for large allocation\n");
    return block;
}

template <class LowLevel>
void DynamicHeapAllocator<LowLevel>::Deallocate(void* block) {
    if (!block) return;
    bool unknown = false;
    {
        OptionalLock lock(m_Mutex, m_ThreadSafe);
        size_t size = Header::GetSize(block);
        void* raw = Header::GetRaw(block);
        RemoveBlockStats(size, Header::kOverheadPerBlock);
        int listIndex = 0;
        if (Pool* pool = FindPool(raw, &listIndex)) {
            pool->liveBlocks -= 1;
            pool->liveBytes -= uint32_t(size);
            pool->tlsf->Free(raw);
            if (pool->liveBlocks == 0) DestroyPool(m_Lists[listIndex], pool);
        } else {
            MutexLock listLock(m_Mutex);
            LargeBlock** link = &m_LargeBlocks;
            while (*link && (*link)->raw != raw) link = &(*link)->next;
            if (LargeBlock* large = *link) {
                *link = large->next;
                m_ReservedSize -= large->size;
                LowLevel::Free(large->raw);
                LowLevel::Free(large);
            } else {
                unknown = true;
            }
        }
    }
    if (unknown) ErrorString("Could not find reallocpointer in LargeAllocationlist");
}

template <class LowLevel>
void* DynamicHeapAllocator<LowLevel>::Reallocate(void* block, size_t size, int align) {
    if (!block) return Allocate(size, align);
    if (size > Header::kMaxBlockSize) return nullptr;
    OptionalLock lock(m_Mutex, m_ThreadSafe);
    size_t oldSize = Header::GetSize(block);
    size_t oldPadding = Header::GetPadding(block);
    char* raw = static_cast<char*>(Header::GetRaw(block));
    if (Pool* pool = FindPool(raw)) {
        size_t rawSize = size + 4 + std::max(size_t(align) - 1, oldPadding);
        if (pool->tlsf->ResizeInPlace(raw, rawSize)) {
            size_t padding = Header::PaddingFor(raw, align);
            if (padding != oldPadding) std::memmove(raw + 4 + padding, raw + 4 + oldPadding, std::min(oldSize, size));
            RemoveBlockStats(oldSize, Header::kOverheadPerBlock);
            AddBlockStats(size, Header::kOverheadPerBlock);
            pool->liveBytes += uint32_t(size) - uint32_t(oldSize);
            return Header::Write(raw, size, padding);
        }
    }
    void* moved = Allocate(size, align);
    if (!moved) return nullptr;
    std::memcpy(moved, block, std::min(oldSize, size));
    Deallocate(block);
    return moved;
}

template <class LowLevel>
bool DynamicHeapAllocator<LowLevel>::Contains(const void* ptr) {
    OptionalLock lock(m_Mutex, m_ThreadSafe || !Thread::IsMainThread());
    if (FindPool(ptr)) return true;
    for (LargeBlock* l = m_LargeBlocks; l; l = l->next)
        if (l->block == ptr) return true;
    return false;
}

template <class LowLevel>
bool DynamicHeapAllocator<LowLevel>::SelfCheck() {
    MutexLock lock(m_Mutex);
    for (PoolList& list : m_Lists)
        for (Pool* p = list.head; p; p = p->next) {
            p->tlsf->Check();
            p->tlsf->Walk([](void*, size_t, bool, void*) {}, nullptr);
        }
    return true;
}

template <class LowLevel>
void DynamicHeapAllocator<LowLevel>::CountBlocks(uint32_t* counts, int bucketCount, bool used) {
    struct Walk {
        uint32_t* counts;
        int buckets;
        bool used;
    } walk{counts, bucketCount, used};
    for (PoolList& list : m_Lists)
        for (Pool* p = list.head; p; p = p->next)
            p->tlsf->Walk(
                [](void*, size_t size, bool isUsed, void* user) {
                    auto* w = static_cast<Walk*>(user);
                    if (isUsed != w->used) return;
                    int bucket = std::min(FloorLog2(size & 0xFFFFFFFFu), w->buckets - 1);
                    ++w->counts[bucket];
                },
                &walk);
}

template <class LowLevel>
void DynamicHeapAllocator<LowLevel>::CountFreeBlocks(uint32_t* counts, int bucketCount) {
    if (!counts || bucketCount <= 0) return;
    MutexLock lock(m_Mutex);
    std::memset(counts, 0, sizeof(uint32_t) * size_t(bucketCount));
    CountBlocks(counts, bucketCount, false);
}

template <class LowLevel>
void DynamicHeapAllocator<LowLevel>::CountUsedBlocks(uint32_t* counts, int bucketCount) {
    if (!counts || bucketCount <= 0) return;
    MutexLock lock(m_Mutex);
    CountBlocks(counts, bucketCount, true);
}

template <class LowLevel>
size_t DynamicHeapAllocator<LowLevel>::GetBlockSize(const void* ptr) const {
    return Header::GetSize(ptr);
}

template <class LowLevel>
int DynamicHeapAllocator<LowLevel>::GetPoolCount() const {
    MutexLock lock(m_Mutex);
    int n = 0;
    for (const PoolList& list : m_Lists)
        for (Pool* p = list.head; p; p = p->next) ++n;
    return n;
}

template <class LowLevel>
int DynamicHeapAllocator<LowLevel>::GetLargeBlockCount() const {
    MutexLock lock(m_Mutex);
    int n = 0;
    for (LargeBlock* l = m_LargeBlocks; l; l = l->next) ++n;
    return n;
}

template class DynamicHeapAllocator<LowLevelAllocator>;
