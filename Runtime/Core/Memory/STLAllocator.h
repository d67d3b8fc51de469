#pragma once
#include <cstddef>
#include <limits>
#include <new>

#include "Runtime/Core/Memory/MemoryManager.h"

// Standard-container allocator that takes its storage from the memory
// manager under one label. Stateless: any two of one label are
// interchangeable. A failed allocation is reported by the manager and then
// thrown as std::bad_alloc, as containers expect.
template <class T, MemoryLabel Label>
class STLAllocator {
public:
    using value_type = T;
    // The pre-C++20 members, for containers (the dense hash maps) that still
    // ask for them.
    using pointer = T*;
    using const_pointer = const T*;
    using reference = T&;
    using const_reference = const T&;
    using size_type = size_t;
    using difference_type = ptrdiff_t;
    using propagate_on_container_move_assignment = std::true_type;
    using is_always_equal = std::true_type;

    template <class U>
    struct rebind {
        using other = STLAllocator<U, Label>;
    };

    static constexpr MemoryLabel kLabel = Label;

    STLAllocator() noexcept = default;
    template <class U>
    STLAllocator(const STLAllocator<U, Label>&) noexcept {}

    T* allocate(size_t n) {
        if (n > std::numeric_limits<size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
        constexpr int kAlign = alignof(T) > 16 ? int(alignof(T)) : 16;
        void* p = MallocWithLabel(n * sizeof(T), kAlign, Label, 0, "", __LINE__);
        if (!p) throw std::bad_alloc();
        return static_cast<T*>(p);
    }

    void deallocate(T* p, size_t) noexcept { FreeWithLabel(p, Label); }
    size_type max_size() const noexcept { return std::numeric_limits<size_type>::max() / sizeof(T); }

    template <class U>
    bool operator==(const STLAllocator<U, Label>&) const noexcept {
        return true;
    }
    template <class U>
    bool operator!=(const STLAllocator<U, Label>&) const noexcept {
        return false;
    }
};
