#include "Runtime/Core/Memory/IphoneNewLabelAllocator.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "Runtime/Core/Memory/LowLevelAllocator.h"

IphoneNewLabelAllocator::IphoneNewLabelAllocator() : BaseAllocator("IOS new_delete") {}

bool IphoneNewLabelAllocator::Track(void* ptr) {
    AllocatorLockGuard lock(m_Lock);
    CountAllocationMade();
    return m_Blocks.Insert(ptr) != PointerSet::InsertResult::kOutOfMemory;
}

void* IphoneNewLabelAllocator::Allocate(size_t size, int align) {
    // The system's own alignment (16 on the 64-bit targets) is asked of it
    // with a plain malloc: the aligned call would only come to the same.
    void* p = size_t(align) > alignof(std::max_align_t) ? LowLevelAllocator::AlignedMalloc(size, size_t(align))
                                                         : LowLevelAllocator::Malloc(size);
    if (p && !Track(p)) {
        LowLevelAllocator::Free(p);
        return nullptr;
    }
    return p;
}

void* IphoneNewLabelAllocator::Reallocate(void* ptr, size_t size, int align) {
    if (align > 8) {
        // A size of 0 still yields a live block: a realloc to 0 would free
        // the old one and answer null, which reads as a failure.
        void* p = LowLevelAllocator::AlignedMalloc(size ? size : 1, size_t(align));
        if (!p || !Track(p)) {
            LowLevelAllocator::Free(p);
            return nullptr;
        }
        if (ptr) {
            std::memcpy(p, ptr, std::min(size, GetSystemBlockSize(ptr)));
            Deallocate(ptr);
        }
        return p;
    }
    // The old block leaves the set before it may move; a failed realloc
    // leaves it where it was, so it goes back.
    if (ptr) {
        AllocatorLockGuard lock(m_Lock);
        m_Blocks.Remove(ptr);
    }
    void* p = LowLevelAllocator::Realloc(ptr, size ? size : 1);
    AllocatorLockGuard lock(m_Lock);
    if (!p) {
        if (ptr) m_Blocks.Insert(ptr);
        return nullptr;
    }
    // Should the set have no room, the moved block stays usable but
    // untracked: the caller's data is not lost.
    m_Blocks.Insert(p);
    return p;
}

void IphoneNewLabelAllocator::Deallocate(void* ptr) {
    if (!ptr) return;
    {
        AllocatorLockGuard lock(m_Lock);
        m_Blocks.Remove(ptr);
    }
    LowLevelAllocator::Free(ptr);
}

bool IphoneNewLabelAllocator::DeallocateIfOwned(void* ptr) {
    if (!ptr) return false;
    {
        AllocatorLockGuard lock(m_Lock);
        if (!m_Blocks.Remove(ptr)) return false;
    }
    LowLevelAllocator::Free(ptr);
    return true;
}

bool IphoneNewLabelAllocator::Contains(const void* ptr) {
    if (!ptr) return false;
    AllocatorLockGuard lock(m_Lock);
    return m_Blocks.Contains(ptr);
}

size_t IphoneNewLabelAllocator::GetBlockSize(const void* ptr) const { return GetSystemBlockSize(ptr); }

size_t IphoneNewLabelAllocator::GetSystemBlockSize(const void* ptr) const {
    return LowLevelAllocator::UsableSize(const_cast<void*>(ptr));
}
