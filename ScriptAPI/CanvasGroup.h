#pragma once
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Vector2.h"

namespace OrvanEngine {

class Camera;

// One alpha and the interaction and raycast switches of a UI subtree (engine calls).
class CanvasGroup : public Behaviour {
    SR_CLASS_IN("OrvanEngine", CanvasGroup, Behaviour);

public:
    bool get_interactable();
    bool get_blocksRaycasts();
    bool get_ignoreParentGroups();
    // The raycast filter's answer: whether the group blocks raycasts.
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const sr::Ref<Camera>& eventCamera);
};

}  // namespace OrvanEngine
