#pragma once
#include <cstdint>

#include "Runtime/Core/Misc/DynamicArray.h"

// Hands out small positive indices and takes them back, reusing the last one
// freed first. 0 is never handed out, so it can mean "no index".
class IndexFreeList {
public:
    IndexFreeList();
    uint32_t Allocate();
    void Free(uint32_t index);

private:
    // A free slot holds the next free index; the head is the first one.
    DynamicArray<uint32_t> m_Next{kMemDynamicArray};
    uint32_t m_Head = 1;
};
