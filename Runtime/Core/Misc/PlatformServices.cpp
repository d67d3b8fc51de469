#include "Runtime/Core/Misc/PlatformServices.h"

#include <sched.h>
#include <uuid/uuid.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "Platform/Host/Clock.h"
#include "Platform/Host/SystemServices.h"

namespace {
std::atomic<int> s_ProcessorCountOverride{0};
}

int GetProcessorCount() {
    if (int forced = s_ProcessorCountOverride.load(); forced > 0) return forced;
    const int count = host::ProcessorCount();
    return count > 0 ? count : 1;
}

void SetProcessorCountOverride(int count) { s_ProcessorCountOverride.store(count > 0 ? count : 0); }

int GetUsableProcessorCount() {
    const int count = GetProcessorCount();
    if (s_ProcessorCountOverride.load() > 0) return count;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0) return count;
    return std::clamp(CPU_COUNT(&set), 1, count);
}

double GetTimeSinceStartup() {
    static const uint64_t start = host::AbsoluteTime();
    const uint64_t now = host::AbsoluteTime();
    return now > start ? double(now - start) * 1e-9 : 0.0;
}

uint64_t GetMonotonicNanoseconds() { return host::DefaultRealClock().now(); }

void CreateUUID(uint8_t out[16]) {
    uuid_t id;
    uuid_generate_random(id);
    std::memcpy(out, id, 16);
}

bool ExcludePathFromBackup(const char* path) {
    // The platform backs up whatever lacks this one-byte mark.
    const unsigned char kExclude = 1;
    return path && host::SetExtendedAttribute(path, "com.apple.MobileBackup", &kExclude, 1) == 0;
}
