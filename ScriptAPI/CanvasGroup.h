#pragma once
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Vector2.h"

namespace OrvanEngine {

class Camera;

// A component that may refuse a UI hit at a screen point (the canvas group
// and script components of the UI library).
class ICanvasHitFilter {
    SR_INTERFACE_IN("OrvanEngine", ICanvasHitFilter);

public:
    virtual bool IsHitLocationValid(Vector2 screenPoint, const sr::Ref<Camera>& eventCamera) = 0;

protected:
    ~ICanvasHitFilter() = default;
};

// One alpha and the interaction and raycast switches of a UI subtree (engine calls).
class CanvasGroup : public Behaviour, public ICanvasHitFilter {
    SR_CLASS_IN("OrvanEngine", CanvasGroup, Behaviour);
    SR_IMPLEMENTS(ICanvasHitFilter);

public:
    bool get_interactable();
    bool get_blocksRaycasts();
    bool get_ignoreParentGroups();
    // The raycast filter's answer: whether the group blocks raycasts.
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const sr::Ref<Camera>& eventCamera);
    bool IsHitLocationValid(Vector2 screenPoint, const sr::Ref<Camera>& eventCamera) override {
        return IsRaycastLocationValid(screenPoint, eventCamera);
    }
};

}  // namespace OrvanEngine
