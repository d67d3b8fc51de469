#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace OrvanEngine::UI {

// The base of the UI library's components: the engine's per-object
// messages become virtual calls, so a derived component overrides the hook
// named after the message it wants (and lists it again with SR_METHOD).
class UIComponentBase : public ScriptBehaviour {
    SR_CLASS_IN("OrvanEngine.UI", UIComponentBase, ScriptBehaviour);

public:
    // Enabled, with its game object active in the hierarchy.
    virtual bool IsActive();
    // The engine object is gone while this script object is still held.
    bool IsDestroyed();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnRectTransformDimensionsChange() {}
    virtual void OnBeforeTransformParentChanged() {}
    virtual void OnTransformParentChanged() {}
    virtual void OnDidApplyAnimationProperties() {}
    virtual void OnCanvasGroupChanged() {}
    virtual void OnCanvasHierarchyChanged() {}

    SR_METHOD(Awake);
    SR_METHOD(OnEnable);
    SR_METHOD(Start);
    SR_METHOD(OnDisable);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnRectTransformDimensionsChange);
    SR_METHOD(OnBeforeTransformParentChanged);
    SR_METHOD(OnTransformParentChanged);
    SR_METHOD(OnDidApplyAnimationProperties);
    SR_METHOD(OnCanvasGroupChanged);
    SR_METHOD(OnCanvasHierarchyChanged);
};

}  // namespace OrvanEngine::UI
