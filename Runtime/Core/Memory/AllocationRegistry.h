#pragma once
#include <cstddef>
#include <string>

#include "Runtime/Core/Memory/STLAllocator.h"

// A registry of memory the engine does not allocate itself (GPU buffers and
// textures), keyed by an address or a made-up key that never equals one. A
// second registration of one key is reported and ignored. Guarded by its own
// mutex; usable from any thread.

// owner null means the key itself.
void RecordExternalAllocation(const void* address, size_t size, const void* owner, const char* file, int line);
// Unknown keys (and null) are ignored.
void ForgetExternalAllocation(const void* address);

struct ExternalAllocation {
    size_t size = 0;
    const void* owner = nullptr;
    std::basic_string<char, std::char_traits<char>, STLAllocator<char, kMemMemoryProfiler>> file;
    int line = 0;
};
// Copies the entry of a key; false when it is not registered.
bool FindExternalAllocation(const void* address, ExternalAllocation& entry);
size_t GetExternalAllocationCount();
