#pragma once
#include "ScriptAPI/Object.h"

namespace OrvanEngine {

// A shader with its property values; the engine reaches the class by name for
// the wrappers of its materials.
class Material : public Object {
    SR_CLASS_IN("OrvanEngine", Material, Object);
};

}  // namespace OrvanEngine
