#pragma once
#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/PointerSet.h"
#include "Runtime/Core/Memory/AllocatorLock.h"

// The thin system allocator behind global new and delete ("IOS new_delete").
// It keeps no statistics, only a set of its block addresses: Contains must
// be exact, and the system cannot be asked about a block it did not hand to
// us.
class IphoneNewLabelAllocator : public BaseAllocator {
public:
    IphoneNewLabelAllocator();

    void* Allocate(size_t size, int align) override;
    void* Reallocate(void* ptr, size_t size, int align) override;
    void Deallocate(void* ptr) override;
    bool Contains(const void* ptr) override;
    bool DeallocateIfOwned(void* ptr) override;
    size_t GetBlockSize(const void* ptr) const override;
    // What the system reserved for one of our blocks.
    virtual size_t GetSystemBlockSize(const void* ptr) const;

private:
    bool Track(void* ptr);

    PointerSet m_Blocks;
    AllocatorLock m_Lock;
};
