#pragma once
#include "ScriptAPI/Component.h"

namespace OrvanEngine {

// A 3D physics shape (its members come with the physics script API).
class Collider : public Component {
    SR_CLASS_IN("OrvanEngine", Collider, Component);
};

}  // namespace OrvanEngine
