#pragma once
#include <cstdint>

#include "Kits/Panelkit/UICallback.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Panelkit {

// A control that runs its `onClick` callbacks when it is clicked (the
// touch input's Trigger, or anyone's). Its `state` follows the touches:
// 0 normal, 1 hovered, 2 pressed; 3 is disabled, where the button takes no
// click and its collider is off so that touches pass it by.
class UIButton : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("Panelkit", UIButton, OrvanEngine::ScriptBehaviour);

public:
    static constexpr int32_t kNormal = 0;
    static constexpr int32_t kHover = 1;
    static constexpr int32_t kPressed = 2;
    static constexpr int32_t kDisabled = 3;

    SR_FIELD(sr::Ref<UICallbackList>, onClick);

public:
    // The button is enabled, not in state 3, and its collider (when it has
    // one) is on.
    bool get_isEnabled();
    // State 0 (the collider on), or state 3 (the collider off).
    void set_isEnabled(bool value);
    int32_t get_state() const { return state; }
    // 0 to 3; other values are refused. Into 3 the collider goes off, out
    // of it back on.
    void set_state(int32_t value);

protected:
    SR_METHOD(OnDisable);
    SR_METHOD(Hover);
    SR_METHOD(Press);
    SR_METHOD(Trigger);
    void OnDisable();
    void Hover(bool isOver);
    void Press(bool isPressed);
    // Runs onClick (the callbacks get this button's object) unless the
    // button is disabled.
    void Trigger();

private:
    SR_PRIVATE_FIELD(int32_t, state) = kNormal;
    SR_PRIVATE_FIELD(bool, hovered) = false;
    SR_PRIVATE_FIELD(bool, pressed) = false;

    bool Takes();
    void Follow();
};

}  // namespace Panelkit
