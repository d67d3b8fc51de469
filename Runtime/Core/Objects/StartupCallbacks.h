#pragma once
#include <cstdint>

// Registries the modules fill through their registration functions
// (ModuleRegistry.h); the engine start-up runs them in a fixed order.

using StartupFunction = void (*)();

// Start-up and clean-up pairs with order keys. Smaller keys start first;
// clean-ups run in the reverse of the order the start-ups ran in.
class StartupPairTable {
public:
    static constexpr int kCapacity = 40;

    // Refuses the pair (returns false) when the table is full; a refused pair
    // makes RunStartUps stop start-up.
    bool Register(StartupFunction startUp, StartupFunction cleanUp, int orderKey);
    // Sorts by key and runs every start-up function. False, with an error
    // naming the table and nothing run, when pairs were refused.
    bool RunStartUps();
    void RunCleanUps();
    int GetCount() const { return m_Count; }
    int GetRefusedCount() const { return m_Refused; }

private:
    struct Entry {
        int orderKey;
        StartupFunction startUp;
        StartupFunction cleanUp;
    };
    Entry m_Entries[kCapacity] = {};
    int m_Count = 0;
    int m_Refused = 0;
};

// Registers a pair from a static initialiser of a unit linked into the
// binary directly (a test's); modules use ModuleRegistry::AddStartupPair:
//     static RegisterRuntimeInitializeAndCleanup s_Pair(&StartUp, &CleanUp, 0);
struct RegisterRuntimeInitializeAndCleanup {
    RegisterRuntimeInitializeAndCleanup(StartupFunction startUp, StartupFunction cleanUp, int orderKey = 0);
};
// The registration object carries nothing; it may be null.
void RegisterInitAndCleanupCallbacks(void* registration, StartupFunction startUp, StartupFunction cleanUp,
                                     int orderKey);
StartupPairTable& GetStartupPairTable();
// False when the table overflowed: start-up must stop.
bool CallInitCallbacks();
void CallCleanupCallbacks();

// Six function slots; a full array drops further registrations (with an error).
class CallbackArray {
public:
    static constexpr int kSlotCount = 6;
    void Register(StartupFunction fn);
    // Empties every slot holding fn.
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

// Reports refused class implementations, then stores every row's class
// callbacks by the rows' order (RegisterClassCallbacksFromTable).
void RegisterAllClasses();
// The internal-call list: runs what the scripting layer put into the
// internal-call hook (EngineHooks.h); nothing until it exists.
void RegisterInternalCalls();
