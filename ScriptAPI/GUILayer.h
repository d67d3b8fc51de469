#pragma once
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GUIElement.h"
#include "ScriptAPI/Vector3.h"

namespace OrvanEngine {

// A camera's layer of GUI elements (engine calls).
class GUILayer : public Behaviour {
    SR_CLASS_IN("OrvanEngine", GUILayer, Behaviour);

public:
    // The element under the screen point, or null.
    sr::Ref<GUIElement> HitTest(Vector3 screenPosition);
};

}  // namespace OrvanEngine
