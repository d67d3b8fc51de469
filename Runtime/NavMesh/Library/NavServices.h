#pragma once
#include <cstddef>

// The library reaches the engine only through these two interfaces, so its
// tests and tools run without the engine. The engine side installs adapters
// over its labelled allocator and job scheduler (Runtime/NavMesh/NavEngineServices.h).

class dtAllocator {
public:
    virtual ~dtAllocator() = default;
    // Null on failure. Every navigation block is 16-byte aligned.
    virtual void* allocate(size_t size) = 0;
    // Keeps the contents; null on failure, the old block staying valid.
    virtual void* reallocate(void* block, size_t size) = 0;
    virtual void release(void* block) = 0;
};

class dtJobRunner {
public:
    using JobFunction = void* (*)(void* userData);
    virtual ~dtJobRunner() = default;
    // 0 when jobs run on the calling thread.
    virtual int workerCount() = 0;
    // A group for jobCount jobs, or -1 when none is free.
    virtual int beginGroup(int jobCount) = 0;
    virtual bool submitJob(int group, JobFunction function, void* userData) = 0;
    virtual void waitForGroup(int group) = 0;
};

// The allocator in use; the default takes aligned blocks from the C heap.
dtAllocator& dtGetAllocator();
// Null restores the default.
void dtSetAllocator(dtAllocator* allocator);
// Null (the default) runs every job on the calling thread.
dtJobRunner* dtGetJobRunner();
void dtSetJobRunner(dtJobRunner* runner);

void* dtAlloc(size_t size);
void* dtRealloc(void* block, size_t size);
void dtFree(void* block);

template <class T, class... Args>
T* dtNew(Args&&... args) {
    void* block = dtAlloc(sizeof(T));
    return block ? new (block) T(static_cast<Args&&>(args)...) : nullptr;
}

template <class T>
void dtDelete(T* object) {
    if (object) {
        object->~T();
        dtFree(object);
    }
}
