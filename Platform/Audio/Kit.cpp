#include <chrono>
#include <mutex>
#include <utility>

#include "Platform/Audio/AudioKit.h"
#include "Platform/Audio/KitInternal.h"
#include "Platform/Audio/System.h"

namespace FMOD {
namespace {

struct KitGlobals {
    std::mutex lock;
    uint64_t (*clock)() = nullptr;
    std::string outputFile;
    KitTestSettings test;
    bool trace = false;
    std::vector<std::string> traceLines;
    FMOD_MEMORY_ALLOCCALLBACK alloc = nullptr;
    FMOD_MEMORY_FREECALLBACK free = nullptr;
    int debugLevel = 0;
};

KitGlobals& Globals() {
    static KitGlobals globals;
    return globals;
}

}  // namespace

FMOD_RESULT Memory_Initialize(void* pool, int poolLength, FMOD_MEMORY_ALLOCCALLBACK alloc,
                              FMOD_MEMORY_REALLOCCALLBACK realloc, FMOD_MEMORY_FREECALLBACK free,
                              FMOD_MEMORY_TYPE typeMask) {
    Kit_Trace("Memory_Initialize " + std::string(pool ? "pool" : "null") + " " + Hex(typeMask));
    if (pool || poolLength)
        return FMOD_ERR_UNSUPPORTED;
    if ((alloc == nullptr) != (free == nullptr) || (realloc && !alloc))
        return FMOD_ERR_INVALID_PARAM;
    Globals().alloc = alloc;
    Globals().free = free;
    return FMOD_OK;
}

FMOD_RESULT Debug_SetLevel(int level) {
    Kit_Trace("Debug_SetLevel " + std::to_string(level));
    Globals().debugLevel = level;
    return FMOD_OK;
}

FMOD_RESULT System_Create(System** system) {
    Kit_Trace("System_Create");
    if (!system)
        return FMOD_ERR_INVALID_PARAM;
    *system = nullptr;
    if (Globals().test.failSystemCreate)
        return FMOD_ERR_MEMORY;
    auto* made = new System();
    if (!made->m_Id) {  // as many systems live as handles can number
        delete made;
        return FMOD_ERR_MEMORY;
    }
    *system = made;
    return FMOD_OK;
}

void Kit_SetClock(uint64_t (*nanoseconds)()) { Globals().clock = nanoseconds; }
void Kit_SetOutputFile(const std::string& path) { Globals().outputFile = path; }
const std::string& Kit_GetOutputFile() { return Globals().outputFile; }
KitTestSettings& Kit_TestSettings() { return Globals().test; }

void Kit_SetTrace(bool on) {
    std::lock_guard guard(Globals().lock);
    Globals().trace = on;
    Globals().traceLines.clear();
}

std::vector<std::string> Kit_TakeTrace() {
    std::lock_guard guard(Globals().lock);
    return std::exchange(Globals().traceLines, {});
}

void Kit_Trace(const std::string& line) {
    KitGlobals& globals = Globals();
    std::lock_guard guard(globals.lock);
    if (globals.trace)
        globals.traceLines.push_back(line);
}

bool TraceOn() { return Globals().trace; }

uint64_t KitNow() {
    if (uint64_t (*clock)() = Globals().clock)
        return clock();
    return uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count());
}

std::string Hex(uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

std::string Num(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

void* KitAlloc(size_t size, FMOD_MEMORY_TYPE type) {
    if (Globals().alloc)
        return Globals().alloc(static_cast<unsigned>(size), type);
    return std::malloc(size);
}

void KitFree(void* pointer, FMOD_MEMORY_TYPE type) {
    if (!pointer)
        return;
    if (Globals().free)
        Globals().free(pointer, type);
    else
        std::free(pointer);
}

}  // namespace FMOD
