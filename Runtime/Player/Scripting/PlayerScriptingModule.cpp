#include "Runtime/Player/Scripting/PlayerScriptingModule.h"

#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Player/PlayerModule.h"
#include "Runtime/Scripting/InternalCallRegistration.h"

namespace {

void RegisterPlayerInternalCalls() {
    RegisterInputBindings();
    RegisterApplicationBindings();
    RegisterPlayerPrefsBindings();
    RegisterDisplayBindings();
}

}  // namespace

void RegisterPlayerScriptingModule(ModuleRegistry& registry) {
    registry.Register(&RegisterPlayerModule);
    registry.AddInternalCalls(&RegisterPlayerInternalCalls);
}
