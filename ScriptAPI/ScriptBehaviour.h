#pragma once
#include "ScriptAPI/Behaviour.h"

namespace OrvanEngine {

// The base of script components: game code derives from it and receives
// the engine's messages by method name.
class ScriptBehaviour : public Behaviour {
    SR_CLASS_IN("OrvanEngine", ScriptBehaviour, Behaviour);
};

}  // namespace OrvanEngine
