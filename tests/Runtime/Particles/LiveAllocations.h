#pragma once
#include <cstdint>

#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/MemoryManager.h"

namespace particletest {

// The blocks every allocator of the memory manager holds now. Two readings
// around a frame that differ show memory the frame kept; pair it with the
// stability of the buffers concerned to show that nothing was reallocated.
inline int64_t LiveAllocations() {
    MemoryManager& manager = GetMemoryManager();
    int64_t n = 0;
    for (int i = 0; i < manager.GetAllocatorCount(); ++i)
        if (const BaseAllocator* allocator = manager.GetAllocator(i)) n += allocator->GetAllocationCount();
    return n;
}

// The blocks every allocator of the memory manager has made so far, the
// threads' temporary stacks included: equal readings around a frame show
// that the frame made no block, not even one it freed again.
inline uint64_t AllocationsMade() {
    MemoryManager& manager = GetMemoryManager();
    uint64_t n = 0;
    for (int i = 0; i < manager.GetAllocatorCount(); ++i)
        if (const BaseAllocator* allocator = manager.GetAllocator(i)) n += allocator->GetAllocationsMade();
    // Before the manager routes labels every block comes from its fallback heap.
    if (!manager.IsRoutingActive())
        if (const BaseAllocator* fallback = manager.GetFallbackHeap()) n += fallback->GetAllocationsMade();
    return n;
}

// Both counts at one moment: another thread (a job worker settling after an
// earlier test) may make a block between the two readings, which would
// count it as made but not as live; the pair is read again until no block
// was made in between.
struct AllocationReading {
    int64_t live = 0;
    uint64_t made = 0;
};
inline AllocationReading ReadAllocations() {
    AllocationReading reading;
    do {
        reading.made = AllocationsMade();
        reading.live = LiveAllocations();
    } while (AllocationsMade() != reading.made);
    return reading;
}

}  // namespace particletest
