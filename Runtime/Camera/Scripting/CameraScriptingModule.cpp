#include "Runtime/Camera/Scripting/CameraScriptingModule.h"

#include "Runtime/Camera/CameraModule.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Scripting/InternalCallRegistration.h"

namespace {

void RegisterCameraInternalCalls() {
    RegisterLightBindings();
    RegisterCameraBindings();
    RegisterSkyAndGLBindings();
}

}  // namespace

void RegisterCameraScriptingModule(ModuleRegistry& registry) {
    registry.Register(&RegisterCameraModule);
    registry.AddInternalCalls(&RegisterCameraInternalCalls);
}
