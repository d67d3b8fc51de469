#pragma once
#include "ScriptAPI/Behaviour.h"

namespace OrvanEngine {

// The legacy animation component (its members come with the animation script API).
class Animation : public Behaviour {
    SR_CLASS_IN("OrvanEngine", Animation, Behaviour);
};

}  // namespace OrvanEngine
