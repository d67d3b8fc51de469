#include "UI/Controls/Scrollbar.h"

#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/RectTransformUtility.h"
#include "UI/Core/PropertyUpdate.h"

namespace OrvanEngine::UI {

void Scrollbar::Construct() {
    m_OnValueChanged = sr::New<ScrollEvent>();
    Selectable::Construct();
}

void Scrollbar::set_handleRect(const sr::Ref<RectTransform>& value) {
    if (PropertyUpdate::SetReference(m_HandleRect, value)) {
        UpdateCachedReferences();
        UpdateVisuals();
    }
}

void Scrollbar::set_direction(ScrollbarDirection value) {
    if (PropertyUpdate::SetValue(m_Direction, value)) UpdateVisuals();
}

float Scrollbar::get_value() const {
    if (m_NumberOfSteps < 2) return m_Value;
    const float steps = float(m_NumberOfSteps - 1);
    return Mathf::Round(m_Value * steps) / steps;
}

void Scrollbar::set_size(float value) {
    if (PropertyUpdate::SetValue(m_Size, Mathf::Clamp01(value))) UpdateVisuals();
}

void Scrollbar::set_numberOfSteps(int32_t value) {
    if (PropertyUpdate::SetValue(m_NumberOfSteps, value)) {
        Set(m_Value, true);
        UpdateVisuals();
    }
}

void Scrollbar::Set(float input, bool sendCallback) {
    // Against the stored value, not the stepped one: a stored value between
    // steps reports a change each time.
    const float previous = m_Value;
    m_Value = Mathf::Clamp01(input);
    if (previous == get_value()) return;
    UpdateVisuals();
    if (sendCallback) m_OnValueChanged->Invoke(get_value());
}

void Scrollbar::SetDirection(ScrollbarDirection direction, bool includeRectLayouts) {
    const ScrollbarAxis oldAxis = get_axis();
    const bool oldReverse = get_reverseValue();
    set_direction(direction);
    if (!includeRectLayouts) return;
    sr::Ref<RectTransform> own = OrvanEngine::Object::As<RectTransform>(Component::get_transform());
    if (get_axis() != oldAxis) RectTransformUtility::SwapLayoutAxes(own, true, true);
    if (get_reverseValue() != oldReverse)
        RectTransformUtility::MirrorLayoutOnAxis(own, int32_t(get_axis()), true, true);
}

void Scrollbar::UpdateCachedReferences() {
    m_ContainerRect = nullptr;
    if (m_HandleRect == nullptr) return;
    sr::Ref<Transform> parent = m_HandleRect->get_parent();
    if (parent != nullptr) m_ContainerRect = OrvanEngine::Object::As<RectTransform>(parent);
}

void Scrollbar::UpdateVisuals() {
    if (m_ContainerRect == nullptr || m_HandleRect == nullptr) return;
    Vector2 anchorMin(0, 0), anchorMax(1, 1);
    const float movement = get_value() * (1 - m_Size);
    const int32_t axis = int32_t(get_axis());
    if (get_reverseValue()) {
        anchorMin[axis] = 1 - movement - m_Size;
        anchorMax[axis] = 1 - movement;
    } else {
        anchorMin[axis] = movement;
        anchorMax[axis] = movement + m_Size;
    }
    m_HandleRect->set_anchorMin(anchorMin);
    m_HandleRect->set_anchorMax(anchorMax);
}

bool Scrollbar::MayDrag(const sr::Ref<UIPointerEventData>& eventData) {
    return IsActive() && IsInteractable() && eventData->button == PointerButton::Left;
}

void Scrollbar::OnBeginDrag(const sr::Ref<UIPointerEventData>& eventData) {
    isPointerDownAndNotDragging = false;
    if (!MayDrag(eventData) || m_ContainerRect == nullptr) return;
    m_Offset = Vector2(0, 0);
    Vector2 local;
    if (RectTransformUtility::RectangleContainsScreenPoint(m_HandleRect, eventData->position,
                                                           eventData->enterCamera()) &&
        RectTransformUtility::ScreenPointToLocalInRect(m_HandleRect, eventData->position, eventData->pressCamera(),
                                                       local))
        m_Offset = local - m_HandleRect->get_rect().get_center();
}

void Scrollbar::OnDrag(const sr::Ref<UIPointerEventData>& eventData) {
    if (MayDrag(eventData) && m_ContainerRect != nullptr) UpdateDrag(eventData);
}

void Scrollbar::UpdateDrag(const sr::Ref<UIPointerEventData>& eventData) {
    if (eventData->button != PointerButton::Left || m_ContainerRect == nullptr) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalInRect(m_ContainerRect, eventData->position,
                                                        eventData->pressCamera(), local))
        return;
    const Rect container = m_ContainerRect->get_rect();
    const Vector2 handleCentre = local - m_Offset - container.get_position();
    const Vector2 handleCorner =
        handleCentre - (m_HandleRect->get_rect().get_size() - m_HandleRect->get_sizeDelta()) * 0.5f;
    const bool horizontal = get_axis() == ScrollbarAxis::Horizontal;
    const float track = (horizontal ? container.width : container.height) * (1 - m_Size);
    if (track <= 0) return;
    switch (m_Direction) {
        case ScrollbarDirection::LeftToRight: Set(handleCorner.x / track); break;
        case ScrollbarDirection::RightToLeft: Set(1 - handleCorner.x / track); break;
        case ScrollbarDirection::BottomToTop: Set(handleCorner.y / track); break;
        case ScrollbarDirection::TopToBottom: Set(1 - handleCorner.y / track); break;
    }
}

void Scrollbar::OnDragCandidate(const sr::Ref<UIPointerEventData>& eventData) {
    eventData->applyDragThreshold = false;
}

void Scrollbar::OnPointerDown(const sr::Ref<UIPointerEventData>& eventData) {
    if (!MayDrag(eventData)) return;
    Selectable::OnPointerDown(eventData);
    isPointerDownAndNotDragging = true;
    m_PointerDownRepeat = StartCoroutine(ClickRepeat(eventData));
}

void Scrollbar::OnPointerUp(const sr::Ref<UIPointerEventData>& eventData) {
    Selectable::OnPointerUp(eventData);
    isPointerDownAndNotDragging = false;
}

sr::Coro Scrollbar::ClickRepeat(sr::Ref<UIPointerEventData> eventData) {
    while (isPointerDownAndNotDragging) {
        Vector2 local;
        if (m_HandleRect != nullptr &&
            !RectTransformUtility::RectangleContainsScreenPoint(m_HandleRect, eventData->position,
                                                                eventData->enterCamera()) &&
            RectTransformUtility::ScreenPointToLocalInRect(m_HandleRect, eventData->position,
                                                           eventData->pressCamera(), local)) {
            const float along = get_axis() == ScrollbarAxis::Horizontal ? local.x : local.y;
            Set(along < 0 ? get_value() - m_Size : get_value() + m_Size);
        }
        co_yield sr::New<WaitForEndOfFrame>();
    }
    if (m_PointerDownRepeat != nullptr) {
        const sr::Ref<Coroutine> running = m_PointerDownRepeat;
        m_PointerDownRepeat = nullptr;
        StopCoroutine(running);
    }
}

void Scrollbar::OnMove(const sr::Ref<UIAxisEventData>& eventData) {
    if (!IsActive() || !IsInteractable()) {
        Selectable::OnMove(eventData);
        return;
    }
    const float step = get_stepSize();
    const bool horizontal = get_axis() == ScrollbarAxis::Horizontal, reverse = get_reverseValue();
    switch (eventData->direction) {
        case NavigationDirection::Left:
            if (horizontal && FindSelectableOnLeft() == nullptr) Set(reverse ? get_value() + step : get_value() - step);
            else Selectable::OnMove(eventData);
            break;
        case NavigationDirection::Right:
            if (horizontal && FindSelectableOnRight() == nullptr) Set(reverse ? get_value() - step : get_value() + step);
            else Selectable::OnMove(eventData);
            break;
        case NavigationDirection::Up:
            if (!horizontal && FindSelectableOnUp() == nullptr) Set(reverse ? get_value() - step : get_value() + step);
            else Selectable::OnMove(eventData);
            break;
        case NavigationDirection::Down:
            if (!horizontal && FindSelectableOnDown() == nullptr) Set(reverse ? get_value() + step : get_value() - step);
            else Selectable::OnMove(eventData);
            break;
        case NavigationDirection::None: break;
    }
}

sr::Ref<Selectable> Scrollbar::FindSelectableOnLeft() {
    if (get_navigation().get_mode() == NavigationMode::Automatic && get_axis() == ScrollbarAxis::Horizontal)
        return nullptr;
    return Selectable::FindSelectableOnLeft();
}
sr::Ref<Selectable> Scrollbar::FindSelectableOnRight() {
    if (get_navigation().get_mode() == NavigationMode::Automatic && get_axis() == ScrollbarAxis::Horizontal)
        return nullptr;
    return Selectable::FindSelectableOnRight();
}
sr::Ref<Selectable> Scrollbar::FindSelectableOnUp() {
    if (get_navigation().get_mode() == NavigationMode::Automatic && get_axis() == ScrollbarAxis::Vertical)
        return nullptr;
    return Selectable::FindSelectableOnUp();
}
sr::Ref<Selectable> Scrollbar::FindSelectableOnDown() {
    if (get_navigation().get_mode() == NavigationMode::Automatic && get_axis() == ScrollbarAxis::Vertical)
        return nullptr;
    return Selectable::FindSelectableOnDown();
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateCachedReferences();
    Set(m_Value, false);
    UpdateVisuals();
}

void Scrollbar::OnRectTransformDimensionsChange() {
    if (IsActive()) UpdateVisuals();
}

}  // namespace OrvanEngine::UI
