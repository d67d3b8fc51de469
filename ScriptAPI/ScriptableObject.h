#pragma once
#include "ScriptAPI/Object.h"

namespace OrvanEngine {

// The base of script objects that live without a game object.
class ScriptableObject : public Object {
    SR_CLASS_IN("OrvanEngine", ScriptableObject, Object);
};

}  // namespace OrvanEngine
