// Bodies of OrvanEngine.Light.
#include <algorithm>

#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Camera/Scripting/CameraScriptingModule.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/Color.h"

namespace {

using ScriptColor = OrvanEngine::Color;

Light& Self(ScriptingObjectPtr self) { return *ScriptingObjectToNativeOrRaise<Light>(self); }

void Light_INTERNAL_get_color(ScriptingObjectPtr self, ScriptColor* out) {
    const ColorRGBAf& c = Self(self).GetColor();
    *out = ScriptColor(c.r, c.g, c.b, c.a);
}

void Light_INTERNAL_set_color(ScriptingObjectPtr self, const ScriptColor* value) {
    Self(self).SetColor(ColorRGBAf(value->r, value->g, value->b, value->a));
}

void Light_set_intensity(ScriptingObjectPtr self, float value) {
    Self(self).SetIntensity(std::clamp(value, 0.0f, 8.0f));
}

}  // namespace

void RegisterLightBindings() {
    AddInternalCall("OrvanEngine.Light::INTERNAL_get_color", &Light_INTERNAL_get_color);
    AddInternalCall("OrvanEngine.Light::INTERNAL_set_color", &Light_INTERNAL_set_color);
    AddInternalCall("OrvanEngine.Light::set_intensity", &Light_set_intensity);
}
