#pragma once
#include "ScriptAPI/Component.h"

namespace OrvanEngine {

// A component that can be enabled and disabled.
class Behaviour : public Component {
    SR_CLASS_IN("OrvanEngine", Behaviour, Component);

public:
    bool get_enabled();
    // While the game object is active, joins or leaves the update lists.
    void set_enabled(bool value);
    // Enabled, in an active game object and updated by the engine.
    bool get_isActiveAndEnabled();
};

}  // namespace OrvanEngine
