// Bodies of OrvanEngine.Light.
#include <algorithm>

#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/SceneBindings/SceneBindings.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"

namespace {

void Light_set_intensity(ScriptingObjectPtr self, float value) {
    ScriptingObjectToNativeOrRaise<Light>(self)->SetIntensity(std::clamp(value, 0.0f, 8.0f));
}

}  // namespace

void RegisterLightBindings() { AddInternalCall("OrvanEngine.Light::set_intensity", &Light_set_intensity); }
