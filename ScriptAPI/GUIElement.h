#pragma once
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Vector3.h"

namespace OrvanEngine {

class Camera;

// The base of the legacy GUI elements (their members come with the GUI script API).
class GUIElement : public Behaviour {
    SR_CLASS_IN("OrvanEngine", GUIElement, Behaviour);

public:
    // Whether a screen point (pixels, origin bottom left) lies on the
    // element as the camera shows it; without a camera, in the window.
    bool HitTest(Vector3 screenPosition, const sr::Ref<Camera>& camera);
    bool HitTest(Vector3 screenPosition);
};

}  // namespace OrvanEngine
