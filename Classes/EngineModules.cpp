// The composition root's list: the engine's modules (cmake/Modules.txt, where
// a new module adds its line after the modules it uses), then the shell's own.
#include "Classes/EngineModules.h"

#include "Classes/ScriptImages.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

void RegisterEngineModules(ModuleRegistry& registry) {
    RegisterEngineModuleList(registry);
    registry.Register(&RegisterScriptImages);
}
