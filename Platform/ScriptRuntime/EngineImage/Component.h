#pragma once
#include "Platform/ScriptRuntime/EngineImage/Object.h"

namespace OrvanEngine {

class Component : public Object {
    SR_CLASS_IN("OrvanEngine", Component, Object);
};

}  // namespace OrvanEngine
