#include "Runtime/Core/Objects/ModuleRegistry.h"

#include <cstdio>

#include "Runtime/Core/Logging/LogMessage.h"

bool ModuleRegistry::Register(ModuleRegistrationFunction registration) {
    if (!registration) return false;
    if (IsRegistered(registration)) return true;
    if (m_Count >= kCapacity) {
        char text[128];
        std::snprintf(text, sizeof text, "The module registry holds %d modules: a module was not registered",
                      kCapacity);
        ErrorString(text);
        return false;
    }
    // Recorded before the function runs, so a module that registers a
    // module needing it back does not recurse.
    m_Modules[m_Count++] = registration;
    registration(*this);
    return true;
}

bool ModuleRegistry::IsRegistered(ModuleRegistrationFunction registration) const {
    for (int i = 0; i < m_Count; ++i)
        if (m_Modules[i] == registration) return true;
    return false;
}

void ModuleRegistry::AddInternalCalls(StartupFunction registerCalls) {
    if (!HasEngineHook(kEngineHookInternalCalls, registerCalls)) AddEngineHook(kEngineHookInternalCalls, registerCalls);
}

ModuleRegistry& GetModuleRegistry() {
    static ModuleRegistry registry;
    return registry;
}
