// The program's global allocation operators: every plain new and delete goes
// through the memory manager under label 2 "NewDelete". Sanitizer builds
// keep the system's own operators (their allocator must see every block).
#if defined(ORVAN_REPLACE_NEW_DELETE)

#include <cstdlib>
#include <new>

#include "Runtime/Core/Memory/MemoryManager.h"

namespace {
constexpr int kNewAlign = 16;

// A new-expression would construct into a null result, so the throwing forms
// stop the program once the manager has reported the failure.
void* NewOrAbort(size_t size, int align, const char* tag) {
    void* p = GetMemoryManager().Allocate(size ? size : 4, align, kMemNewDelete, 0, tag, 0);
    if (!p) std::abort();
    return p;
}

void* NewOrNull(size_t size, int align, const char* tag) {
    return GetMemoryManager().Allocate(size, align, kMemNewDelete, 0, tag, 0);
}

void Delete(void* p) { GetMemoryManager().Deallocate(p, kMemNewDelete); }
}  // namespace

void* operator new(std::size_t size) { return NewOrAbort(size, kNewAlign, "Overloaded New"); }
void* operator new[](std::size_t size) { return NewOrAbort(size, kNewAlign, "Overloaded New[]"); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return NewOrNull(size, kNewAlign, "Overloaded New");
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return NewOrNull(size, kNewAlign, "Overloaded New[]");
}
void* operator new(std::size_t size, std::align_val_t align) {
    return NewOrAbort(size, int(align), "Overloaded New");
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return NewOrAbort(size, int(align), "Overloaded New[]");
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return NewOrNull(size, int(align), "Overloaded New");
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return NewOrNull(size, int(align), "Overloaded New[]");
}

void operator delete(void* p) noexcept { Delete(p); }
void operator delete[](void* p) noexcept { Delete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Delete(p); }
void operator delete(void* p, std::size_t) noexcept { Delete(p); }
void operator delete[](void* p, std::size_t) noexcept { Delete(p); }
void operator delete(void* p, std::align_val_t) noexcept { Delete(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Delete(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Delete(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Delete(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { Delete(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { Delete(p); }

#endif
