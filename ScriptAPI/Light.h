#pragma once
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Color.h"

namespace OrvanEngine {

// A light component: its colour and intensity (engine calls).
class Light : public Behaviour {
    SR_CLASS_IN("OrvanEngine", Light, Behaviour);

public:
    Color get_color();
    void set_color(Color value);
    // Kept within 0 to 8.
    void set_intensity(float value);
};

}  // namespace OrvanEngine
