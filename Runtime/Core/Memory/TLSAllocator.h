#pragma once
#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Threads/Mutex.h"

// Routes to the calling thread's own stack allocator ("ALLOC_TEMP_THREAD"),
// found through a thread-local binding. A table of the attached threads'
// allocators feeds the statistics; one mutex orders attaching, detaching and
// summing, so a sum never reads an allocator that is being destroyed.
template <class Stack>
class TLSAllocator : public BaseAllocator {
public:
    static constexpr int kMaxThreads = 128;

    explicit TLSAllocator(const char* name);
    ~TLSAllocator() override;

    void* Allocate(size_t size, int align) override;
    // Null when the block is not the calling thread's (the manager then
    // retries under label 0).
    void* Reallocate(void* ptr, size_t size, int align) override;
    void Deallocate(void* ptr) override;
    // Frees the block when the calling thread's stack allocator accepts it.
    bool TryDeallocate(void* ptr);
    bool Contains(const void* ptr) override;
    // The calling thread has a stack allocator.
    bool IsReady() override;

    size_t GetUsedSize() const override;
    size_t GetUsedSizeWithOverhead() const override;
    // Over the stacks of the threads attached now.
    uint64_t GetAllocationsMade() const override;
    size_t GetReservedSize() const override;
    size_t GetBlockSize(const void* ptr) const override;

    // Binds a stack allocator to the calling thread (Stack*).
    void AttachThread(BaseAllocator* threadAllocator) override;
    // Unbinds the calling thread's stack allocator, destroys it and frees it
    // under label 6 "Manager".
    void DetachThread() override;

    static Stack* GetCurrentThreadAllocator();
    static int GetInstanceCount();
    int GetAttachedCount() const;

private:
    template <class Getter>
    size_t Sum(Getter get) const;

    Stack* m_Threads[kMaxThreads] = {};
    mutable Mutex m_TableMutex;
};

class StackAllocator;
extern template class TLSAllocator<StackAllocator>;
