#pragma once
#include "ScriptAPI/Behaviour.h"

namespace OrvanEngine {

// A camera component (its members come with the rendering script API).
class Camera : public Behaviour {
    SR_CLASS_IN("OrvanEngine", Camera, Behaviour);
};

}  // namespace OrvanEngine
