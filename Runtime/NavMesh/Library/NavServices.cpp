#include "Runtime/NavMesh/Library/NavServices.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// A 16-byte header before every block keeps its size for reallocation.
class HeapAllocator final : public dtAllocator {
public:
    void* allocate(size_t size) override {
        void* raw = std::aligned_alloc(16, RoundUp(size + 16));
        if (!raw) return nullptr;
        *static_cast<size_t*>(raw) = size;
        return static_cast<char*>(raw) + 16;
    }
    void* reallocate(void* block, size_t size) override {
        if (!block) return allocate(size);
        void* fresh = allocate(size);
        if (!fresh) return nullptr;
        size_t old = *reinterpret_cast<size_t*>(static_cast<char*>(block) - 16);
        std::memcpy(fresh, block, old < size ? old : size);
        release(block);
        return fresh;
    }
    void release(void* block) override {
        if (block) std::free(static_cast<char*>(block) - 16);
    }

private:
    static size_t RoundUp(size_t size) { return (size + 15) & ~size_t(15); }
};

HeapAllocator s_HeapAllocator;
dtAllocator* s_Allocator = &s_HeapAllocator;
dtJobRunner* s_JobRunner = nullptr;

}  // namespace

dtAllocator& dtGetAllocator() { return *s_Allocator; }
void dtSetAllocator(dtAllocator* allocator) { s_Allocator = allocator ? allocator : &s_HeapAllocator; }
dtJobRunner* dtGetJobRunner() { return s_JobRunner; }
void dtSetJobRunner(dtJobRunner* runner) { s_JobRunner = runner; }

void* dtAlloc(size_t size) { return s_Allocator->allocate(size); }
void* dtRealloc(void* block, size_t size) { return s_Allocator->reallocate(block, size); }
void dtFree(void* block) { s_Allocator->release(block); }
