// Placeholder: the labelled memory manager and its allocators replace this
// file.
#include "Runtime/Core/Memory/MemoryManager.h"

#include <cstdlib>

void* MallocWithLabel(size_t size, int align, MemoryLabel, int, const char*, int) {
    void* p = nullptr;
    if (align < 16) align = 16;
    if (posix_memalign(&p, size_t(align), size ? size : 1) != 0) return nullptr;
    return p;
}

void* ReallocWithLabel(void* ptr, size_t size, int, MemoryLabel, int, const char*, int) {
    return std::realloc(ptr, size);
}

void FreeWithLabel(void* ptr, MemoryLabel) { std::free(ptr); }

void* NewWithLabel(size_t size, MemoryLabel label, bool, int align, const char* file, int line) {
    return MallocWithLabel(size, align, label, 0, file, line);
}

void DeleteWithLabel(void* ptr, MemoryLabel) { std::free(ptr); }

void MemoryManagerAttachThread(size_t) {}
void MemoryManagerDetachThread() {}
