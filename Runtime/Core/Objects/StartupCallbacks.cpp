#include "Runtime/Core/Objects/StartupCallbacks.h"

#include <algorithm>
#include <cstdio>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/EngineHooks.h"

namespace {

void ReportFullTable(const char* table, int capacity, int refused) {
    char text[256];
    std::snprintf(text, sizeof text, "The %s holds %d entries and %d more were registered: start-up stopped", table,
                  capacity, refused);
    LogMessage(text, 0, __FILE__, __LINE__, kLogError, 0, 0);
}

}  // namespace

// --- Start-up pairs ---

bool StartupPairTable::Register(StartupFunction startUp, StartupFunction cleanUp, int orderKey) {
    if (m_Count >= kCapacity) {
        ++m_Refused;
        return false;
    }
    m_Entries[m_Count++] = {orderKey, startUp, cleanUp};
    return true;
}

bool StartupPairTable::RunStartUps() {
    if (m_Refused > 0) {
        ReportFullTable("start-up pair table", kCapacity, m_Refused);
        return false;
    }
    if (m_Count == 0) return true;
    std::sort(m_Entries, m_Entries + m_Count,
              [](const Entry& a, const Entry& b) { return a.orderKey < b.orderKey; });
    for (int i = 0; i < m_Count; ++i)
        if (m_Entries[i].startUp) m_Entries[i].startUp();
    return true;
}

void StartupPairTable::RunCleanUps() {
    for (int i = m_Count - 1; i >= 0; --i)
        if (m_Entries[i].cleanUp) m_Entries[i].cleanUp();
}

StartupPairTable& GetStartupPairTable() {
    // Constant-initialised: static initialisers of any unit may register.
    static StartupPairTable table;
    return table;
}

RegisterRuntimeInitializeAndCleanup::RegisterRuntimeInitializeAndCleanup(StartupFunction startUp,
                                                                         StartupFunction cleanUp, int orderKey) {
    RegisterInitAndCleanupCallbacks(this, startUp, cleanUp, orderKey);
}

void RegisterInitAndCleanupCallbacks(void*, StartupFunction startUp, StartupFunction cleanUp, int orderKey) {
    GetStartupPairTable().Register(startUp, cleanUp, orderKey);
}

bool CallInitCallbacks() { return GetStartupPairTable().RunStartUps(); }
void CallCleanupCallbacks() { GetStartupPairTable().RunCleanUps(); }

// --- Callback lists ---

void CallbackArray::Register(StartupFunction fn) {
    for (auto& slot : m_Slots) {
        if (!slot) {
            slot = fn;
            return;
        }
    }
    LogMessage("CallbackArray is full: all 6 slots are taken, the function was not registered", 0, __FILE__,
               __LINE__, kLogError, 0, 0);
}

void CallbackArray::Unregister(StartupFunction fn) {
    for (auto& slot : m_Slots)
        if (slot == fn) slot = nullptr;
}

void CallbackArray::Invoke() {
    for (auto& slot : m_Slots)
        if (slot) slot();
}

void CallbackArray::Clear() {
    for (auto& slot : m_Slots) slot = nullptr;
}

CallbackArray* GetGlobalCallbacks() {
    // Constant-initialised, so every list is empty before any static initialiser runs.
    static CallbackArray lists[kGlobalCallbackListCount];
    return lists;
}

void RegisterInternalCalls() { RunEngineHook(kEngineHookInternalCalls); }
