#pragma once
#include <cstdint>

// Registries every source unit hooks itself into; the engine start-up runs
// them in a fixed order.

using StartupFunction = void (*)();

// Start-up and clean-up pairs, registered from static initialisers only.
// Smaller order keys start first; clean-ups run in reverse.
struct RegisterRuntimeInitializeAndCleanup {
    RegisterRuntimeInitializeAndCleanup(StartupFunction startUp, StartupFunction cleanUp, int orderKey = 0);
};
void RegisterInitAndCleanupCallbacks(void* registration, StartupFunction startUp, StartupFunction cleanUp, int orderKey);
void CallInitCallbacks();
void CallCleanupCallbacks();

// Six function slots; a full array drops further registrations (with an error).
class CallbackArray {
public:
    static constexpr int kSlotCount = 6;
    void Register(StartupFunction fn);
    void Unregister(StartupFunction fn);
    void Invoke();
    void Clear();

private:
    StartupFunction m_Slots[kSlotCount] = {};
};

enum GlobalCallbackList : int {
    kGlobalCallbackLevelLoaded = 0,
    kGlobalCallbackAnimation = 1,
    kGlobalCallbackUnloadedUnusedAssets = 2,
    kGlobalCallbackGraphicsInitialized = 5,
    kGlobalCallbackListCount = 8
};
CallbackArray* GetGlobalCallbacks();  // eight lists

// Module table: (class-registration function, second function) per module.
struct ModuleRegistrationEntry {
    StartupFunction registerClasses;
    StartupFunction registerInternalCalls;
};
void RegisterModuleCallbacks(const ModuleRegistrationEntry& entry);
int GetRegisteredModuleCount();
void RegisterModuleClasses();
void RegisterModuleInternalCalls();
void RegisterAllClasses();
void RegisterInternalCalls();
