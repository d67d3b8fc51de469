#include "Runtime/Core/Memory/AllocationRegistry.h"

#include <cstdint>
#include <map>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/TempString.h"
#include "Runtime/Core/Threads/Mutex.h"

namespace {
using Key = uintptr_t;
using Map = std::map<Key, ExternalAllocation, std::less<Key>,
                     STLAllocator<std::pair<const Key, ExternalAllocation>, kMemMemoryProfiler>>;

Map* g_Allocations = nullptr;

// Built in static storage and never destroyed: graphics objects may be
// forgotten from static destructors at exit.
Mutex& RegistryMutex() {
    alignas(Mutex) static unsigned char storage[sizeof(Mutex)];
    static Mutex* mutex = ::new (storage) Mutex();
    return *mutex;
}
[[maybe_unused]] Mutex& g_CreateMutexEarly = RegistryMutex();
}  // namespace

void RecordExternalAllocation(const void* address, size_t size, const void* owner, const char* file, int line) {
    if (!file) file = "";
    TempString duplicate;
    {
        MutexLock lock(RegistryMutex());
        if (!g_Allocations) g_Allocations = new Map();
        Key key = reinterpret_cast<Key>(address);
        auto it = g_Allocations->find(key);
        if (it != g_Allocations->end()) {
            const ExternalAllocation& old = it->second;
            duplicate = FormatTempString(
                "allocation 0x%p already registered @ %s:l%d size %d; now calling from %s:l%d size %d?", address,
                old.file.c_str(), old.line, int(old.size), file, line, int(size));
        } else {
            ExternalAllocation& entry = (*g_Allocations)[key];
            entry.size = size;
            entry.owner = owner ? owner : address;
            entry.file = file;
            entry.line = line;
        }
    }
    if (!duplicate.empty()) ErrorString(duplicate.c_str());
}

void ForgetExternalAllocation(const void* address) {
    MutexLock lock(RegistryMutex());
    if (g_Allocations) g_Allocations->erase(reinterpret_cast<Key>(address));
}

bool FindExternalAllocation(const void* address, ExternalAllocation& entry) {
    MutexLock lock(RegistryMutex());
    if (!g_Allocations) return false;
    auto it = g_Allocations->find(reinterpret_cast<Key>(address));
    if (it == g_Allocations->end()) return false;
    entry = it->second;
    return true;
}

size_t GetExternalAllocationCount() {
    MutexLock lock(RegistryMutex());
    return g_Allocations ? g_Allocations->size() : 0;
}
