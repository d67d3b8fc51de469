#include "Kits/Panelkit/Controls/UIButton.h"

#include "ScriptAPI/Collider.h"

namespace Panelkit {

bool UIButton::get_isEnabled() {
    if (!get_enabled() || state == kDisabled) return false;
    sr::Ref<OrvanEngine::Collider> collider = get_collider();
    return collider == nullptr || collider->get_enabled();
}

void UIButton::set_isEnabled(bool value) { set_state(value ? kNormal : kDisabled); }

void UIButton::set_state(int32_t value) {
    if (value < kNormal || value > kDisabled) return;
    const bool wasDisabled = state == kDisabled;
    state = value;
    if (value == kDisabled) hovered = pressed = false;
    if ((value == kDisabled) != wasDisabled)
        if (sr::Ref<OrvanEngine::Collider> collider = get_collider(); collider != nullptr)
            collider->set_enabled(value != kDisabled);
}

// A disabled component or a disabled button takes no touch.
bool UIButton::Takes() { return get_enabled() && state != kDisabled; }

void UIButton::Follow() { state = pressed ? kPressed : hovered ? kHover : kNormal; }

void UIButton::OnDisable() {
    hovered = pressed = false;
    if (state != kDisabled) state = kNormal;
}

void UIButton::Hover(bool isOver) {
    if (!Takes()) return;
    hovered = isOver;
    Follow();
}

void UIButton::Press(bool isPressed) {
    if (!Takes()) return;
    pressed = isPressed;
    Follow();
}

void UIButton::Trigger() {
    if (!Takes()) return;
    UICallback::Execute(onClick, sr::Ref<OrvanEngine::ScriptBehaviour>(this));
}

}  // namespace Panelkit
