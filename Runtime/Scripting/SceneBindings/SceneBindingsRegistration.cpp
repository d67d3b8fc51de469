#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/SceneBindings/SceneBindings.h"

void RegisterSceneBindings() {
    RegisterGameObjectBindings();
    RegisterObjectBindings();
    RegisterInputBindings();
    RegisterLightBindings();
    RegisterDebugBindings();
    RegisterApplicationBindings();
    RegisterPlayerPrefsBindings();
    RegisterDisplayBindings();
    RegisterAsyncOperationBindings();
    RegisterTransformBindings();
    RegisterCameraBindings();
    RegisterBehaviourBindings();
    RegisterSkyAndGLBindings();
    RegisterGUIStyleBindings();
    RegisterWWWBindings();
}

void RegisterSceneBindingsModule(ModuleRegistry&) { AddInternalCallRegistration(&RegisterSceneBindings); }
