#pragma once
#include <cstddef>

// The system allocation layer under the engine's allocators. Nothing above it
// calls malloc and friends directly, so a size limit set here makes every
// allocator see an exhausted system without exhausting the machine.
class LowLevelAllocator {
public:
    static void* Malloc(size_t size);
    static void* Realloc(void* ptr, size_t size);
    // Zero-filled.
    static void* Calloc(size_t size);
    // align is a power of two, at least sizeof(void*).
    static void* AlignedMalloc(size_t size, size_t align);
    static void Free(void* ptr);
    // What the system reserved for a block of this layer.
    static size_t UsableSize(void* ptr);

    // Requests above `bytes` fail as if the system had no memory left;
    // 0 removes the limit.
    static void SetSizeLimit(size_t bytes);
    static size_t GetSizeLimit();
};
