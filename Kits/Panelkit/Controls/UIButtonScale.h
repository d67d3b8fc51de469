#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace Panelkit {

// Scales `tweenTarget` (its own transform when unset) while a touch hovers
// or presses the object: from its rest scale to the rest scale times
// `hover` or `pressed`, over `duration` seconds of the kit's clock
// (PanelkitTime: unscaled, so it moves while the game is paused), and back;
// with a `duration` of 0 at once, as the touch comes or goes.
// The rest scale is the target's scale when the component wakes, or what
// set_restScale gives it.
class UIButtonScale : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("Panelkit", UIButtonScale, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, tweenTarget);
    SR_FIELD(OrvanEngine::Vector3, hover) = OrvanEngine::Vector3(1.1f, 1.1f, 1.1f);
    SR_FIELD(OrvanEngine::Vector3, pressed) = OrvanEngine::Vector3(1.05f, 1.05f, 1.05f);
    SR_FIELD(float, duration) = 0.2f;

public:
    OrvanEngine::Vector3 get_restScale();
    // The scale the target returns to; the target moves to it (times the
    // factor of a hover or press going on).
    void set_restScale(OrvanEngine::Vector3 scale);

protected:
    SR_METHOD(Awake);
    SR_METHOD(Update);
    SR_METHOD(OnDisable);
    SR_METHOD(Hover);
    SR_METHOD(Press);
    void Awake();
    void Update();
    // Back to the rest scale at once, when a touch had moved it.
    void OnDisable();
    void Hover(bool isOver);
    void Press(bool isPressed);

private:
    SR_PRIVATE_FIELD(OrvanEngine::Vector3, rest);
    SR_PRIVATE_FIELD(bool, restKnown) = false;
    SR_PRIVATE_FIELD(bool, hovered) = false;
    SR_PRIVATE_FIELD(bool, held) = false;
    SR_PRIVATE_FIELD(bool, moving) = false;
    SR_PRIVATE_FIELD(OrvanEngine::Vector3, from);
    SR_PRIVATE_FIELD(OrvanEngine::Vector3, to);
    SR_PRIVATE_FIELD(float, elapsed) = 0.f;

    sr::Ref<OrvanEngine::Transform> Target();
    void TakeRest();
    void MoveToward();
};

}  // namespace Panelkit
