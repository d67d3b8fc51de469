#pragma once
#include "ScriptAPI/Behaviour.h"

namespace OrvanEngine {

class Material;

// A camera's own sky: while enabled with a material, a camera on the same
// game object that clears with its skybox draws this material in place of
// the render settings' one.
class Skybox final : public Behaviour {
    SR_CLASS_IN("OrvanEngine", Skybox, Behaviour);

public:
    // Null when none is set (or it is gone).
    sr::Ref<Material> get_material();
    // Null clears it; the camera then draws the render settings' sky.
    void set_material(const sr::Ref<Material>& value);
};

}  // namespace OrvanEngine
