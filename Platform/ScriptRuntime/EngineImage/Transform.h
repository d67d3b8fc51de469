#pragma once
#include "Platform/ScriptRuntime/EngineImage/Component.h"

namespace OrvanEngine {

class Transform : public Component {
    SR_CLASS_IN("OrvanEngine", Transform, Component);
};

}  // namespace OrvanEngine
