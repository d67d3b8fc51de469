// The composition root's list: the engine's modules (cmake/Modules.txt, where
// a new module adds its line after the modules it uses), then the shell's own.
#include "Classes/EngineModules.h"

#include "Classes/ScriptImages.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Plugins/Shell/PluginServices.h"
#include "Plugins/Shell/PluginsModule.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

namespace {

// The native plug-ins, and the controller's hooks into them (once: a test
// that installs hooks of its own keeps them). Their random picks come from
// the script runtime's generator, made at the first pick, after the run's
// seed is set.
void RegisterNativePlugins(ModuleRegistry& registry) {
    registry.Register(&RegisterPluginsModule);
    SetPluginServices(&NativePluginServices());
    SetPluginsRandomPick([](int32_t count) {
        static System::Random* generator = new System::Random();
        return generator->Next(count);
    });
}

}  // namespace

void RegisterEngineModules(ModuleRegistry& registry) {
    RegisterEngineModuleList(registry);
    registry.Register(&RegisterScriptImages);
    registry.Register(&RegisterNativePlugins);
}
