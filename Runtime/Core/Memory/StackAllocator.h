#pragma once
#include "Runtime/Core/Memory/BaseAllocator.h"

// A thread's LIFO allocator for temporaries ("ALLOC_TEMP_THREAD"). Blocks
// sit in one stack block, each after a 16-byte header (previous top, then
// size * 2 with bit 0 set once freed). Freeing the top is constant time and
// also drops every freed block below it; freeing any other block only marks
// it. Requests that do not fit go to the overflow allocator (the manager's
// allocator of label 45). Used by its own thread only, so it takes no lock.
class StackAllocator : public BaseAllocator {
public:
    StackAllocator(size_t capacity, const char* name);
    ~StackAllocator() override;

    void* Allocate(size_t size, int align) override;
    void* Reallocate(void* ptr, size_t size, int align) override;
    void Deallocate(void* ptr) override;
    bool Contains(const void* ptr) override;
    size_t GetBlockSize(const void* ptr) const override;
    // Grows the stack block after a frame that overflowed, while it is empty.
    void EndFrame(bool cleanup) override;

    // Gives the stack block a new capacity; refused while blocks are live.
    bool Resize(size_t capacity);

    bool IsInStack(const void* ptr) const;
    const void* GetTop() const { return m_Top; }
    size_t GetCapacity() const { return m_Capacity; }
    int64_t GetOverflowBytes() const { return m_OverflowBytes; }
    int64_t GetOverflowPeak() const { return m_OverflowPeak; }

private:
    static BaseAllocator* Overflow();
    char* EndOfStack() const;

    char* m_Block = nullptr;
    size_t m_Capacity = 0;
    char* m_Top = nullptr;
    int64_t m_OverflowBytes = 0;
    int64_t m_OverflowPeak = 0;
};
