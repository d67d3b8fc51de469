#include "ScriptAPI/Light.h"

#include "ScriptAPI/PoseInternalCalls.h"

namespace OrvanEngine {

Color Light::get_color() {
    Color value;
    PoseInternalCalls::Light_GetColor(this, &value);
    return value;
}

void Light::set_color(Color value) { PoseInternalCalls::Light_SetColor(this, &value); }

}  // namespace OrvanEngine
