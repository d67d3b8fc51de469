#include "Runtime/Scripting/ScriptingBridgeModule.h"

#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Scripting/Components/ScriptAsset.h"
#include "Runtime/Scripting/Components/ScriptBehaviourScripting.h"
#include "Runtime/Scripting/ScriptRuntimeManager.h"
#include "Runtime/Scripting/ScriptingClassRows.h"
#include "Runtime/Scripting/Serialization/ScriptFieldSerialization.h"

void RegisterScriptingBridgeModule(ModuleRegistry& registry) {
    registry.Register(&RegisterScriptingClassRows);
    registry.Register(&RegisterCoreModule);
    registry.AddClass<ScriptRuntimeManager>();
    registry.AddClass<ScriptAsset>();
    RegisterScriptComponents(registry);
    RegisterScriptFieldTransfers(registry);
}
