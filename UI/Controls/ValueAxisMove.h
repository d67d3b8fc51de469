#pragma once
// The move handling shared by the controls that hold a value along one axis
// (the slider and the scroll bar).

#include "UI/Controls/Selectable.h"

namespace OrvanEngine::UI {

// A move along the control's own axis, with nothing selectable that way,
// changes the value by one step (against the move when the value runs in
// reverse); any other move navigates as a selectable does. An inactive or
// non-interactable control only navigates.
template <class Control>
void MoveAlongValueAxis(Control& control, const sr::Ref<UIAxisEventData>& eventData, bool horizontal, bool reverse) {
    if (!control.IsActive() || !control.IsInteractable()) {
        control.Selectable::OnMove(eventData);
        return;
    }
    const float step = control.get_stepSize();
    bool alongAxis = false, nothingThatWay = false, towardsMore = false;
    switch (eventData->direction) {
        case NavigationDirection::Left:
            alongAxis = horizontal;
            nothingThatWay = alongAxis && control.FindSelectableOnLeft() == nullptr;
            towardsMore = reverse;
            break;
        case NavigationDirection::Right:
            alongAxis = horizontal;
            nothingThatWay = alongAxis && control.FindSelectableOnRight() == nullptr;
            towardsMore = !reverse;
            break;
        case NavigationDirection::Up:
            alongAxis = !horizontal;
            nothingThatWay = alongAxis && control.FindSelectableOnUp() == nullptr;
            towardsMore = !reverse;
            break;
        case NavigationDirection::Down:
            alongAxis = !horizontal;
            nothingThatWay = alongAxis && control.FindSelectableOnDown() == nullptr;
            towardsMore = reverse;
            break;
        case NavigationDirection::None: return;
    }
    if (nothingThatWay) control.Set(towardsMore ? control.get_value() + step : control.get_value() - step);
    else control.Selectable::OnMove(eventData);
}

}  // namespace OrvanEngine::UI
