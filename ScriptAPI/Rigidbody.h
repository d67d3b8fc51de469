#pragma once
#include "ScriptAPI/Component.h"

namespace OrvanEngine {

// A 3D physics body (its members come with the physics script API).
class Rigidbody : public Component {
    SR_CLASS_IN("OrvanEngine", Rigidbody, Component);
};

}  // namespace OrvanEngine
