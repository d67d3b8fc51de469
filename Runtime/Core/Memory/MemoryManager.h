#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <utility>

#include "Runtime/Core/Memory/MemoryLabels.h"
#include "Runtime/Core/Threads/Mutex.h"

// Labelled entry points. Every one goes through GetMemoryManager().
// options bit 0: the caller accepts failure (no report).
enum : int { kAllocateOptionReturnNullIfOutOfMemory = 1 };

void* MallocWithLabel(size_t size, int align, MemoryLabel label, int options, const char* file, int line);
// The same, the block filled with zeros.
void* MallocZeroedWithLabel(size_t size, int align, MemoryLabel label, int options, const char* file, int line);
void* ReallocWithLabel(void* ptr, size_t size, int align, MemoryLabel label, int options, const char* file, int line);
void FreeWithLabel(void* ptr, MemoryLabel label);
// Raw memory for an object; the caller constructs into it (see ORVAN_NEW).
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

class BaseAllocator;
class StackAllocator;
class LowLevelAllocator;
template <class Stack>
class TLSAllocator;
template <class LowLevel>
class DynamicHeapAllocator;
template <class T, MemoryLabel Label>
class STLAllocator;

// A string whose storage lives on the calling thread's temporary stack
// (label 79 "TempAlloc"); see TempString.h.
using TempString = std::basic_string<char, std::char_traits<char>, STLAllocator<char, kMemTempAlloc>>;

// The one process-wide router from labelled requests to allocators. It and
// every allocator it builds live in a static reserve, so it exists before
// any allocator does. Until the main thread attaches (and again after its
// clean-up) every label is served by the fall-back heap "ALLOC_FALLBACK".
// Routing takes no lock: the tables change only on the main thread, at
// start-up before other engine threads exist and at exit. At exit threads may
// still be running (an audio mixer, a worker that has just been told to stop),
// so the clean-up takes the allocators out of the tables but never destroys
// them: a call already inside one finishes on live bookkeeping. Attaching and
// detaching threads take a lock the clean-up also takes.
class MemoryManager {
public:
    static constexpr int kMaxAllocators = 16;

    MemoryManager();

    // Creates and binds the calling thread's stack allocator: 512 KB for the
    // main thread's first attach (which also builds the default allocators),
    // 64 KB otherwise; a non-zero size replaces the default.
    void AttachThread(size_t stackSize);
    // Destroys the calling thread's stack allocator; on the main thread also
    // shuts the routing down: every label goes to the fall-back heap, and a
    // block of another allocator freed after that is ignored.
    void DetachThread();
    void InitializeDefaultAllocators();
    // Only while the calling thread's stack allocator holds nothing.
    void ResizeThreadStack(size_t size);
    void EndFrame(bool cleanup);

    void* Allocate(size_t size, int align, MemoryLabel label, int options, const char* file, int line);
    void* AllocateZeroed(size_t size, int align, MemoryLabel label, int options, const char* file, int line);
    // Null is ignored.
    void Deallocate(void* ptr, MemoryLabel label);
    void* Reallocate(void* ptr, size_t size, int align, MemoryLabel label, int options, const char* file, int line);

    // Labels 0 to 86; null for any other.
    BaseAllocator* AllocatorForLabel(MemoryLabel label) const;
    BaseAllocator* FindOwningAllocator(const void* ptr) const;
    // A block that no allocator owns is reported and leaked while routing is
    // active, and ignored after shut-down.
    void DeallocateByOwner(void* ptr);

    // Prints the failed request and the memory overview to the console and
    // logs the same text as an error.
    void ReportOutOfMemory(size_t size, int align, MemoryLabel label, int line, const char* file);
    void AppendMemoryOverview(TempString& text) const;

    int GetAllocatorCount() const { return m_AllocatorCount; }
    BaseAllocator* GetAllocator(int index) const;
    bool AreDefaultAllocatorsCreated() const { return m_DefaultsCreated; }
    bool IsRoutingActive() const { return m_RoutingActive; }
    BaseAllocator* GetFallbackHeap() const;
    TLSAllocator<StackAllocator>* GetTLSAllocator() const { return m_TLSAllocator.load(); }
    // The calling thread has a stack allocator bound.
    bool IsCurrentThreadAttached() const;

    MemoryManager(const MemoryManager&) = delete;
    MemoryManager& operator=(const MemoryManager&) = delete;

private:
    BaseAllocator* RouteLabel(MemoryLabel label) const;
    void AddAllocator(BaseAllocator* allocator);
    void ReportUnownedBlock(const void* ptr, const char* operation);

    // Read by every thread's requests, changed by the main thread's set-up
    // and clean-up.
    std::atomic<int32_t> m_AllocatorCount{0};
    bool m_DefaultsCreated = false;
    std::atomic<bool> m_RoutingActive{false};
    std::atomic<TLSAllocator<StackAllocator>*> m_TLSAllocator{nullptr};
    // Held by AttachThread and DetachThread.
    Mutex m_AttachMutex;
    DynamicHeapAllocator<LowLevelAllocator>* m_FallbackHeap = nullptr;
    BaseAllocator* m_Allocators[kMaxAllocators] = {};
    BaseAllocator* m_LabelAllocators[kMemLabelCount] = {};
};

// The manager, created on first call (on the main thread: static
// initialisers and the engine start-up run there).
MemoryManager& GetMemoryManager();
// Thread attachment as the thread wrapper and the engine start-up use it:
// size 0 takes the default temporary stack size.
void MemoryManagerAttachThread(size_t stackSize);
void MemoryManagerDetachThread();
