#pragma once
// The allocator's definitions, for any system layer: OrvanDefaultAllocator.cpp
// builds the engine's one; a test can build one over a layer of its own.
#include "Runtime/Core/Memory/OrvanDefaultAllocator.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/AllocationHeader.h"

template <class LowLevel>
OrvanDefaultAllocator<LowLevel>::OrvanDefaultAllocator(const char* name) : BaseAllocator(name) {}

template <class LowLevel>
bool OrvanDefaultAllocator<LowLevel>::Register(void* block, size_t size, bool& reportRegions) {
    size_t tablesBefore = m_Pointers.GetOverhead();
    PointerSet::InsertResult r = m_Pointers.Insert(block);
    m_Overhead += m_Pointers.GetOverhead() - tablesBefore;
    if (r == PointerSet::InsertResult::kOutOfMemory) return false;
    if (r == PointerSet::InsertResult::kInsertedBeyondFixedRegions) reportRegions = true;
    AddBlockStats(size, AllocationHeader::kOverheadPerBlock);
    m_ReservedSize += size + AllocationHeader::kOverheadPerBlock;
    return true;
}

template <class LowLevel>
void OrvanDefaultAllocator<LowLevel>::Unregister(void* block, size_t size) {
    size_t tablesBefore = m_Pointers.GetOverhead();
    m_Pointers.Remove(block);
    ForgetBlock(tablesBefore, size);
}

template <class LowLevel>
void OrvanDefaultAllocator<LowLevel>::ForgetBlock(size_t tablesBefore, size_t size) {
    m_Overhead -= tablesBefore - m_Pointers.GetOverhead();
    RemoveBlockStats(size, AllocationHeader::kOverheadPerBlock);
    m_ReservedSize -= size + AllocationHeader::kOverheadPerBlock;
}

// The address and thread sanitizers' allocators keep each size class in an
// address range of their own, so under them every process spreads over many
// ranges by design.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ORVAN_SANITIZER_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ORVAN_SANITIZER_HEAP 1
#endif
#endif

template <class LowLevel>
void OrvanDefaultAllocator<LowLevel>::ReportManyRegions() {
#if !defined(ORVAN_SANITIZER_HEAP)
    // Logged outside the lock: logging allocates.
    ErrorString("Using memoryadresses from more that 16GB of memory");
#endif
}

template <class LowLevel>
void* OrvanDefaultAllocator<LowLevel>::Allocate(size_t size, int align) {
    if (size > AllocationHeader::kMaxBlockSize) return nullptr;
    return Adopt(LowLevel::Malloc(AllocationHeader::RawSize(size, align)), size, align);
}

template <class LowLevel>
void* OrvanDefaultAllocator<LowLevel>::AllocateZeroed(size_t size, int align) {
    if (size > AllocationHeader::kMaxBlockSize) return nullptr;
    // The header goes before the block: the block stays as the system zeroed it.
    return Adopt(LowLevel::Calloc(AllocationHeader::RawSize(size, align)), size, align);
}

template <class LowLevel>
void* OrvanDefaultAllocator<LowLevel>::Adopt(void* raw, size_t size, int align) {
    if (!raw) return nullptr;
    void* block = AllocationHeader::Layout(raw, size, align);
    bool reportRegions = false;
    bool registered;
    {
        AllocatorLockGuard lock(m_Lock);
        registered = Register(block, size, reportRegions);
    }
    if (reportRegions) ReportManyRegions();
    if (!registered) {
        LowLevel::Free(raw);
        return nullptr;
    }
    return block;
}

template <class LowLevel>
void* OrvanDefaultAllocator<LowLevel>::Reallocate(void* ptr, size_t size, int align) {
    if (!ptr) return Allocate(size, align);
    if (size > AllocationHeader::kMaxBlockSize) return nullptr;
    size_t oldSize = AllocationHeader::GetSize(ptr);
    size_t oldPadding = AllocationHeader::GetPadding(ptr);
    // Room for the contents at their old offset too, in case the new
    // alignment pads less than the old one did.
    size_t rawSize = size + 4 + std::max(size_t(align) - 1, oldPadding);
    bool reportRegions = false;
    void* block;
    {
        // The system call happens under the lock: once it has moved the
        // block, another thread can be handed the old address and record it,
        // and that record must not be the one removed here.
        AllocatorLockGuard lock(m_Lock);
        char* raw = static_cast<char*>(LowLevel::Realloc(AllocationHeader::GetRaw(ptr), rawSize));
        if (!raw) return nullptr;  // the old block keeps its statistics and entry
        size_t padding = AllocationHeader::PaddingFor(raw, align);
        if (padding != oldPadding) std::memmove(raw + 4 + padding, raw + 4 + oldPadding, std::min(oldSize, size));
        block = AllocationHeader::Write(raw, size, padding);
        Unregister(ptr, oldSize);
        // Should the set have no room for the moved block, it stays usable
        // but untracked; its owner is then unknown when it is freed.
        Register(block, size, reportRegions);
    }
    if (reportRegions) ReportManyRegions();
    return block;
}

template <class LowLevel>
void OrvanDefaultAllocator<LowLevel>::Deallocate(void* ptr) {
    if (!ptr) return;
    {
        AllocatorLockGuard lock(m_Lock);
        Unregister(ptr, AllocationHeader::GetSize(ptr));
    }
    LowLevel::Free(AllocationHeader::GetRaw(ptr));
}

template <class LowLevel>
bool OrvanDefaultAllocator<LowLevel>::DeallocateIfOwned(void* ptr) {
    if (!ptr) return false;
    {
        AllocatorLockGuard lock(m_Lock);
        size_t tablesBefore = m_Pointers.GetOverhead();
        if (!m_Pointers.Remove(ptr)) return false;
        // Owned, so the header is this allocator's to read.
        ForgetBlock(tablesBefore, AllocationHeader::GetSize(ptr));
    }
    LowLevel::Free(AllocationHeader::GetRaw(ptr));
    return true;
}

template <class LowLevel>
bool OrvanDefaultAllocator<LowLevel>::Contains(const void* ptr) {
    AllocatorLockGuard lock(m_Lock);
    return m_Pointers.Contains(ptr);
}

template <class LowLevel>
size_t OrvanDefaultAllocator<LowLevel>::GetBlockSize(const void* ptr) const {
    return AllocationHeader::GetSize(ptr);
}
