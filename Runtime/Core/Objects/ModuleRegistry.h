#pragma once
#include <span>

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/EngineHooks.h"
#include "Runtime/Core/Objects/StartupCallbacks.h"

class ModuleRegistry;

// The one way a module joins the engine: a function of this shape, named
// after the module (void Register<Name>Module(ModuleRegistry&)), that adds
// its classes' rows and implementations, its start-up and clean-up pairs, its engine
// hooks and its internal calls through the registry, and installs its
// service objects and player-loop hooks. The application shell calls every
// module's function from one ordered list (generated from cmake/Modules.txt)
// before the engine starts; a test binary calls those of the modules it
// links. Runtime/MODULES.md shows a module added end to end.
using ModuleRegistrationFunction = void (*)(ModuleRegistry& registry);

class ModuleRegistry {
public:
    // Every module and its class-row function, with room to spare.
    static constexpr int kCapacity = 96;

    // Runs the module's registration function once per process: a second
    // call with the same function does nothing and answers true. A module
    // that needs another registers it first through this call. False (with
    // an error) when the registry is full.
    bool Register(ModuleRegistrationFunction registration);
    bool IsRegistered(ModuleRegistrationFunction registration) const;
    int GetCount() const { return m_Count; }

    // The rows of the module's classes (ID, base, name, flags): a class ID
    // belongs to one module, and a second claim is refused with an error.
    void AddClassRows(std::span<const ClassRow> rows) { ProvideClassRows(rows); }
    // The class's size, factory and callbacks (ClassImplementation.h).
    void AddClass(const ClassImplementation& implementation) { ProvideClassImplementation(implementation); }
    template <class T>
    void AddClass(ClassCallback initialize = nullptr, ClassCallback postInitialize = nullptr,
                  ClassCallback cleanup = nullptr) {
        AddClass(MakeClassImplementation<T>(initialize, postInitialize, cleanup));
    }
    // A start-up and clean-up pair of the start-up pair table.
    void AddStartupPair(StartupFunction startUp, StartupFunction cleanUp, int orderKey = 0) {
        RegisterInitAndCleanupCallbacks(nullptr, startUp, cleanUp, orderKey);
    }
    void AddEngineHook(EngineHookPoint point, StartupFunction function, int orderKey = 0) {
        RegisterEngineHook(point, function, orderKey);
    }
    // The one way script internal calls are added: the function that
    // registers a set of them, run at the internal-call step
    // (RegisterInternalCalls) in the order the functions were added. A
    // function added twice runs once. The shell and tests that add bodies of
    // their own pass the process's registry (GetModuleRegistry()).
    void AddInternalCalls(StartupFunction registerCalls);

private:
    ModuleRegistrationFunction m_Modules[kCapacity] = {};
    int m_Count = 0;
};

// The process's registry. Written on the main thread before the engine starts.
ModuleRegistry& GetModuleRegistry();
