// Placeholder: the start-up registries (bounded pair table, module table,
// class lists) replace this file.
#include "Runtime/Core/Objects/StartupCallbacks.h"

#include <algorithm>

namespace {
struct Pair {
    int key;
    StartupFunction startUp;
    StartupFunction cleanUp;
};
Pair g_Pairs[40];
int g_PairCount = 0;
CallbackArray g_Lists[kGlobalCallbackListCount];
}  // namespace

RegisterRuntimeInitializeAndCleanup::RegisterRuntimeInitializeAndCleanup(StartupFunction s, StartupFunction c, int k) {
    RegisterInitAndCleanupCallbacks(this, s, c, k);
}

void RegisterInitAndCleanupCallbacks(void*, StartupFunction s, StartupFunction c, int k) {
    if (g_PairCount < 40) g_Pairs[g_PairCount++] = {k, s, c};
}

void CallInitCallbacks() {
    std::sort(g_Pairs, g_Pairs + g_PairCount, [](const Pair& a, const Pair& b) { return a.key < b.key; });
    for (int i = 0; i < g_PairCount; ++i)
        if (g_Pairs[i].startUp) g_Pairs[i].startUp();
}

void CallCleanupCallbacks() {
    for (int i = g_PairCount - 1; i >= 0; --i)
        if (g_Pairs[i].cleanUp) g_Pairs[i].cleanUp();
}

void CallbackArray::Register(StartupFunction fn) {
    for (auto& s : m_Slots)
        if (!s) { s = fn; return; }
}
void CallbackArray::Unregister(StartupFunction fn) {
    for (auto& s : m_Slots)
        if (s == fn) s = nullptr;
}
void CallbackArray::Invoke() {
    for (auto& s : m_Slots)
        if (s) s();
}
void CallbackArray::Clear() {
    for (auto& s : m_Slots) s = nullptr;
}

CallbackArray* GetGlobalCallbacks() { return g_Lists; }

void RegisterModuleCallbacks(const ModuleRegistrationEntry&) {}
int GetRegisteredModuleCount() { return 0; }
void RegisterModuleClasses() {}
void RegisterModuleInternalCalls() {}
void RegisterAllClasses() {}
void RegisterInternalCalls() {}
