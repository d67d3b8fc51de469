#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

// The interface every allocator of the memory manager offers, with the
// statistics the memory overview prints. Alignments reaching an allocator
// are multiples of 16 already (the manager rounds them).
class BaseAllocator {
public:
    explicit BaseAllocator(const char* name) : m_Name(name) {}
    virtual ~BaseAllocator() = default;
    BaseAllocator(const BaseAllocator&) = delete;
    BaseAllocator& operator=(const BaseAllocator&) = delete;

    virtual void* Allocate(size_t size, int align) = 0;
    // A block of zeros: by default a block filled with them. An allocator
    // over a system layer that hands out zeroed memory asks it for that, so
    // a large block the system maps fresh is not written (and faulted in)
    // just to hold zeros.
    virtual void* AllocateZeroed(size_t size, int align);
    // Null by default: the allocator cannot resize.
    virtual void* Reallocate(void* ptr, size_t size, int align);
    virtual void Deallocate(void* ptr) = 0;
    // The block belongs to this allocator.
    virtual bool Contains(const void* ptr) = 0;
    // Frees the block when this allocator owns it; false (and nothing done)
    // when it does not. One look-up where an allocator can, instead of
    // Contains and then Deallocate.
    virtual bool DeallocateIfOwned(void* ptr) {
        if (!Contains(ptr)) return false;
        Deallocate(ptr);
        return true;
    }
    virtual bool IsReady() { return true; }
    virtual bool SelfCheck() { return true; }
    virtual bool CheckState() { return true; }

    virtual size_t GetUsedSize() const { return m_UsedSize; }
    virtual size_t GetUsedSizeWithOverhead() const { return m_UsedSize + m_Overhead; }
    virtual size_t GetReservedSize() const { return m_ReservedSize; }
    virtual size_t GetPeakUsedSize() const { return m_PeakUsedSize; }
    // Histograms by power of two of block sizes, where the allocator can walk
    // its blocks.
    virtual void CountFreeBlocks(uint32_t* counts, int bucketCount);
    virtual void CountUsedBlocks(uint32_t* counts, int bucketCount);
    // The size recorded for a block (0 when the allocator records none).
    virtual size_t GetBlockSize(const void* ptr) const;
    // The block itself when this allocator keeps a size header for it.
    virtual void* GetTrackedBlock(void* ptr);
    virtual const char* GetName() const { return m_Name; }
    virtual void AttachThread(BaseAllocator* threadAllocator);
    virtual void DetachThread() {}
    virtual void EndFrame(bool cleanup);

    int32_t GetAllocationCount() const { return m_AllocationCount; }
    // Blocks made since the allocator started (a resize counts as one): a
    // block made and freed between two readings shows here, not in the live
    // count.
    virtual uint64_t GetAllocationsMade() const { return m_AllocationsMade.load(std::memory_order_relaxed); }
    size_t GetOverhead() const { return m_Overhead; }

protected:
    void AddBlockStats(size_t size, size_t overhead) {
        m_UsedSize += size;
        m_Overhead += overhead;
        if (m_UsedSize > m_PeakUsedSize) m_PeakUsedSize = m_UsedSize;
        ++m_AllocationCount;
        CountAllocationMade();
    }
    // For allocators that keep no block statistics.
    void CountAllocationMade() { m_AllocationsMade.fetch_add(1, std::memory_order_relaxed); }
    void RemoveBlockStats(size_t size, size_t overhead) {
        m_UsedSize -= size;
        m_Overhead -= overhead;
        --m_AllocationCount;
    }

    const char* m_Name;
    size_t m_UsedSize = 0;
    size_t m_ReservedSize = 0;
    size_t m_Overhead = 0;
    size_t m_PeakUsedSize = 0;
    int32_t m_AllocationCount = 0;
    std::atomic<uint64_t> m_AllocationsMade{0};
};

// ((align - 1) | 15) + 1 in unsigned 32-bit arithmetic: 1..16 -> 16, 17..32 -> 32.
// An alignment of 0 (or below) would come out as 0: it is served as 16.
inline int RoundAllocationAlignment(int align) {
    return align <= 0 ? 16 : int(((uint32_t(align) - 1u) | 15u) + 1u);
}
