#include "Runtime/UI/Scripting/UIScriptingModule.h"

#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/UI/Scripting/UIScriptBindings.h"
#include "Runtime/UI/UIModule.h"

void RegisterUIScriptingModule(ModuleRegistry& registry) {
    registry.Register(&RegisterUIModule);
    registry.AddInternalCalls(&RegisterUIInternalCalls);
}
