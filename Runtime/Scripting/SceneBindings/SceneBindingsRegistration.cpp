#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/SceneBindings/SceneBindings.h"

void RegisterSceneBindings() {
    RegisterGameObjectBindings();
    RegisterObjectBindings();
    RegisterDebugBindings();
    RegisterTransformBindings();
    RegisterBehaviourBindings();
    RegisterWWWBindings();
}

void RegisterSceneBindingsModule(ModuleRegistry& registry) { registry.AddInternalCalls(&RegisterSceneBindings); }
