#include "Runtime/Core/Memory/BaseAllocator.h"

#include <cstring>

void* BaseAllocator::AllocateZeroed(size_t size, int align) {
    void* p = Allocate(size, align);
    if (p) std::memset(p, 0, size);
    return p;
}

void* BaseAllocator::Reallocate(void*, size_t, int) { return nullptr; }
void BaseAllocator::CountFreeBlocks(uint32_t*, int) {}
void BaseAllocator::CountUsedBlocks(uint32_t*, int) {}
size_t BaseAllocator::GetBlockSize(const void*) const { return 0; }
void* BaseAllocator::GetTrackedBlock(void*) { return nullptr; }
void BaseAllocator::AttachThread(BaseAllocator*) {}
void BaseAllocator::EndFrame(bool) {}
