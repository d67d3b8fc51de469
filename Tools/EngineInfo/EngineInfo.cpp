// Runs the engine's start-up, reports what came up and shuts down again: the
// main job until the player exists.
#include <cstdio>
#include <vector>

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/TempString.h"
#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Objects/Object.h"

int main() {
    GetModuleRegistry().Register(&RegisterCoreModule);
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
