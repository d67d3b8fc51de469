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

}  // namespace particletest
