#pragma once
// Asking for memory ahead of its use.

#include <cstddef>
#include <cstdint>

// Asks for the cache lines that bytes [p, p + size) touch, at most maxLines
// of them from the first.
inline void PrefetchLines(const void* p, size_t size, size_t maxLines = SIZE_MAX) {
    const uintptr_t end = reinterpret_cast<uintptr_t>(p) + size;
    uintptr_t line = reinterpret_cast<uintptr_t>(p) & ~uintptr_t(63);
    for (size_t n = 0; line < end && n < maxLines; line += 64, ++n)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}
