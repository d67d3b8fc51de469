#include "Runtime/Core/Memory/LowLevelAllocator.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {
std::atomic<size_t> g_SizeLimit{0};

bool Refused(size_t size) {
    size_t limit = g_SizeLimit.load(std::memory_order_relaxed);
    return limit != 0 && size > limit;
}
}  // namespace

void* LowLevelAllocator::Malloc(size_t size) { return Refused(size) ? nullptr : std::malloc(size); }

void* LowLevelAllocator::Realloc(void* ptr, size_t size) {
    return Refused(size) ? nullptr : std::realloc(ptr, size);
}

void* LowLevelAllocator::Calloc(size_t size) { return Refused(size) ? nullptr : std::calloc(1, size); }

void* LowLevelAllocator::AlignedMalloc(size_t size, size_t align) {
    if (Refused(size)) return nullptr;
    void* p = nullptr;
    if (posix_memalign(&p, align, size) != 0) return nullptr;
    return p;
}

void LowLevelAllocator::Free(void* ptr) { std::free(ptr); }

size_t LowLevelAllocator::UsableSize(void* ptr) { return ptr ? malloc_usable_size(ptr) : 0; }

void LowLevelAllocator::SetSizeLimit(size_t bytes) { g_SizeLimit.store(bytes, std::memory_order_relaxed); }

size_t LowLevelAllocator::GetSizeLimit() { return g_SizeLimit.load(std::memory_order_relaxed); }
