#pragma once
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "Runtime/Core/Memory/MemoryLabels.h"

// Labelled entry points. Every one goes through GetMemoryManager().
// options bit 0: the caller accepts failure (no report).
enum : int { kAllocateOptionReturnNullIfOutOfMemory = 1 };

void* MallocWithLabel(size_t size, int align, MemoryLabel label, int options, const char* file, int line);
void* ReallocWithLabel(void* ptr, size_t size, int align, MemoryLabel label, int options, const char* file, int line);
void FreeWithLabel(void* ptr, MemoryLabel label);
// Raw memory for an object; the caller constructs into it (see NEW_LABEL).
void* NewWithLabel(size_t size, MemoryLabel label, bool unused, int align, const char* file, int line);
// The caller has run the destructor.
void DeleteWithLabel(void* ptr, MemoryLabel label);

// Constructs T in labelled memory; frees the memory again when the
// constructor throws.
template <class T, class... Args>
T* NewObjectWithLabel(MemoryLabel label, const char* file, int line, Args&&... args) {
    void* mem = NewWithLabel(sizeof(T), label, true, alignof(T) > 16 ? int(alignof(T)) : 16, file, line);
    if (!mem) return nullptr;
    try {
        return ::new (mem) T(std::forward<Args>(args)...);
    } catch (...) {
        DeleteWithLabel(mem, label);
        throw;
    }
}

template <class T>
void DeleteObjectWithLabel(T* obj, MemoryLabel label) {
    if (!obj) return;
    obj->~T();
    DeleteWithLabel(const_cast<void*>(static_cast<const void*>(obj)), label);
}

#define ORVAN_MALLOC(label, size) MallocWithLabel((size), 16, (label), 0, __FILE__, __LINE__)
#define ORVAN_MALLOC_ALIGNED(label, size, align) MallocWithLabel((size), (align), (label), 0, __FILE__, __LINE__)
#define ORVAN_REALLOC(label, ptr, size) ReallocWithLabel((ptr), (size), 16, (label), 0, __FILE__, __LINE__)
#define ORVAN_FREE(label, ptr) FreeWithLabel((ptr), (label))
#define ORVAN_NEW(T, label, ...) NewObjectWithLabel<T>((label), __FILE__, __LINE__ __VA_OPT__(,) __VA_ARGS__)
#define ORVAN_DELETE(ptr, label) DeleteObjectWithLabel((ptr), (label))

// The process-wide router (the full interface is declared with its
// implementation). Threads attach before they allocate temporaries.
class MemoryManager;
MemoryManager& GetMemoryManager();
// Thread attachment as the thread wrapper and the engine start-up use it:
// size 0 takes the default temporary stack size.
void MemoryManagerAttachThread(size_t stackSize);
void MemoryManagerDetachThread();
