// Runs the engine core's start-up, reports what came up and shuts down again.
// Every module's classes are known by their rows; the core implements its own.
#include <cstdio>
#include <vector>

#include "Classes/EngineClassRows.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/TempString.h"
#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Objects/Object.h"

int main() {
    GetModuleRegistry().Register(&RegisterCoreModule);
    RegisterEngineClassRows(GetModuleRegistry());
    if (!InitializeEngineRuntime() || !StartScriptRuntimeRegistration() || !InitializeEngine() ||
        !InitializeEngineGraphics()) {
        std::fprintf(stderr, "engine-info: engine start-up failed\n");
        return 1;
    }

    {
        std::vector<int> classes;
        Object::FindAllDerivedClasses(kClassObject, classes, false);
        std::printf("Registered classes: %zu\n", classes.size());

        TempString overview;
        GetMemoryManager().AppendMemoryOverview(overview);
        std::printf("%s\n", overview.c_str());
        std::fflush(stdout);
    }

    ShutdownEngine();
    return 0;
}
