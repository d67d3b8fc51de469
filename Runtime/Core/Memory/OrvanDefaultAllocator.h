#pragma once
#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/PointerSet.h"
#include "Runtime/Core/Memory/AllocatorLock.h"

// The general allocator: every block gets a size header and a bit in a
// pointer set, so Contains is exact and GetBlockSize is a header read.
// Statistics and the pointer set are guarded by a lock; the system calls of
// the low-level layer happen outside it, except a reallocation's, which frees
// the old address while the set still records it. Requests above 2^31 - 1 bytes are
// refused (the header cannot record them).
template <class LowLevel>
class OrvanDefaultAllocator : public BaseAllocator {
public:
    explicit OrvanDefaultAllocator(const char* name);
    // Live blocks stay valid; only the bookkeeping goes.
    ~OrvanDefaultAllocator() override = default;

    void* Allocate(size_t size, int align) override;
    void* AllocateZeroed(size_t size, int align) override;
    void* Reallocate(void* ptr, size_t size, int align) override;
    void Deallocate(void* ptr) override;
    // One look-up and one lock: the block leaves the set only when it was in it.
    bool DeallocateIfOwned(void* ptr) override;
    bool Contains(const void* ptr) override;
    size_t GetBlockSize(const void* ptr) const override;
    void* GetTrackedBlock(void* ptr) override { return ptr; }

private:
    // Under the mutex. False when the pointer set could not take the block.
    bool Register(void* block, size_t size, bool& reportRegions);
    void Unregister(void* block, size_t size);
    // The statistics of a block already out of the set.
    void ForgetBlock(size_t tablesBefore, size_t size);
    void ReportManyRegions();
    // Lays the block out in the raw region and records it; null (the region
    // freed) when the set cannot take it.
    void* Adopt(void* raw, size_t size, int align);

    PointerSet m_Pointers;
    AllocatorLock m_Lock;
};

class LowLevelAllocator;
extern template class OrvanDefaultAllocator<LowLevelAllocator>;
