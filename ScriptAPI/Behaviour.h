#pragma once
#include "ScriptAPI/Component.h"

namespace OrvanEngine {

// A component that can be enabled and disabled.
class Behaviour : public Component {
    SR_CLASS_IN("OrvanEngine", Behaviour, Component);
};

}  // namespace OrvanEngine
