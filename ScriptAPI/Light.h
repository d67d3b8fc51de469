#pragma once
#include "ScriptAPI/Behaviour.h"

namespace OrvanEngine {

// A light component (its members come with the rendering script API).
class Light : public Behaviour {
    SR_CLASS_IN("OrvanEngine", Light, Behaviour);

public:
    // Kept within 0 to 8.
    void set_intensity(float value);
};

}  // namespace OrvanEngine
