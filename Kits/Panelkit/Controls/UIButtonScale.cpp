#include "Kits/Panelkit/Controls/UIButtonScale.h"

#include <algorithm>

#include "Kits/Panelkit/Tools/PanelkitTime.h"

namespace Panelkit {

using OrvanEngine::Vector3;

sr::Ref<OrvanEngine::Transform> UIButtonScale::Target() {
    return tweenTarget != nullptr ? tweenTarget : get_transform();
}

void UIButtonScale::TakeRest() {
    if (restKnown) return;
    rest = Target()->get_localScale();
    restKnown = true;
}

Vector3 UIButtonScale::get_restScale() {
    TakeRest();
    return rest;
}

void UIButtonScale::set_restScale(Vector3 scale) {
    rest = scale;
    restKnown = true;
    MoveToward();
}

void UIButtonScale::Awake() { TakeRest(); }

// Starts the move from where the target is to the scale of the present
// hover or press.
void UIButtonScale::MoveToward() {
    TakeRest();
    const Vector3 factor = held ? pressed : hovered ? hover : Vector3(1.f, 1.f, 1.f);
    from = Target()->get_localScale();
    to = Vector3(rest.x * factor.x, rest.y * factor.y, rest.z * factor.z);
    elapsed = 0.f;
    moving = !(from == to);
    // With no duration the target is there at once, in the frame of the
    // touch, whether or not this component's update has already run in it:
    // a tap lasts one frame, and a press shown a frame late is never seen.
    if (moving && duration <= 0.f) {
        Target()->set_localScale(to);
        moving = false;
    }
}

void UIButtonScale::Update() {
    if (!moving) return;
    float t = 1.f;
    if (duration > 0.f) {
        elapsed += PanelkitTime::get_DeltaTime();
        t = std::min(1.f, elapsed / duration);
    }
    Target()->set_localScale(Vector3(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
                                     from.z + (to.z - from.z) * t));
    if (t >= 1.f) moving = false;
}

void UIButtonScale::OnDisable() {
    // Only a scale this component changed goes back: a target nobody touched
    // keeps whatever others gave it.
    const bool changed = hovered || held || moving;
    hovered = held = moving = false;
    if (restKnown && changed) Target()->set_localScale(rest);
}

void UIButtonScale::Hover(bool isOver) {
    if (!get_enabled()) return;
    hovered = isOver;
    MoveToward();
}

void UIButtonScale::Press(bool isPressed) {
    if (!get_enabled()) return;
    held = isPressed;
    MoveToward();
}

}  // namespace Panelkit
