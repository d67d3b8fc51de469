#include "UI/Controls/Slider.h"

#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/RectTransformUtility.h"
#include "UI/Core/PropertyUpdate.h"

namespace OrvanEngine::UI {

namespace {

bool Alive(const sr::Ref<RectTransform>& rect) { return rect != nullptr; }

sr::Ref<RectTransform> ParentRect(const sr::Ref<Transform>& transform) {
    sr::Ref<Transform> parent = transform->get_parent();
    if (parent == nullptr) return nullptr;
    return OrvanEngine::Object::As<RectTransform>(parent);
}

// The whole parent, except on the axis where the anchors take min and max.
void SetAxisAnchors(const sr::Ref<RectTransform>& rect, int32_t axis, float min, float max) {
    Vector2 anchorMin(0, 0), anchorMax(1, 1);
    anchorMin[axis] = min;
    anchorMax[axis] = max;
    rect->set_anchorMin(anchorMin);
    rect->set_anchorMax(anchorMax);
}

}  // namespace

void Slider::Construct() {
    m_OnValueChanged = sr::New<SliderEvent>();
    Selectable::Construct();
}

void Slider::set_fillRect(const sr::Ref<RectTransform>& value) {
    if (PropertyUpdate::SetReference(m_FillRect, value)) {
        UpdateCachedReferences();
        UpdateVisuals();
    }
}

void Slider::set_handleRect(const sr::Ref<RectTransform>& value) {
    if (PropertyUpdate::SetReference(m_HandleRect, value)) {
        UpdateCachedReferences();
        UpdateVisuals();
    }
}

void Slider::set_direction(SliderDirection value) {
    if (PropertyUpdate::SetValue(m_Direction, value)) UpdateVisuals();
}

void Slider::LimitsChanged() {
    Set(m_Value, true);
    UpdateVisuals();
}

void Slider::set_minValue(float value) {
    if (PropertyUpdate::SetValue(m_MinValue, value)) LimitsChanged();
}
void Slider::set_maxValue(float value) {
    if (PropertyUpdate::SetValue(m_MaxValue, value)) LimitsChanged();
}
void Slider::set_wholeNumbers(bool value) {
    if (PropertyUpdate::SetValue(m_WholeNumbers, value)) LimitsChanged();
}

float Slider::get_value() const { return m_WholeNumbers ? Mathf::Round(m_Value) : m_Value; }

float Slider::get_normalizedValue() const {
    if (Mathf::Approximately(m_MinValue, m_MaxValue)) return 0;
    return Mathf::InverseLerp(m_MinValue, m_MaxValue, get_value());
}

void Slider::set_normalizedValue(float value) { Set(Mathf::Lerp(m_MinValue, m_MaxValue, value), true); }

void Slider::Set(float input, bool sendCallback) {
    float next = Mathf::Clamp(input, m_MinValue, m_MaxValue);
    if (m_WholeNumbers) next = Mathf::Round(next);
    if (m_Value == next) return;
    m_Value = next;
    UpdateVisuals();
    if (sendCallback) m_OnValueChanged->Invoke(next);
}

void Slider::SetDirection(SliderDirection direction, bool includeRectLayouts) {
    const int32_t oldAxis = axis();
    const bool oldReverse = reverseValue();
    set_direction(direction);
    if (!includeRectLayouts) return;
    sr::Ref<RectTransform> own = OrvanEngine::Object::As<RectTransform>(Component::get_transform());
    if (axis() != oldAxis) RectTransformUtility::SwapLayoutAxes(own, true, true);
    if (reverseValue() != oldReverse) RectTransformUtility::MirrorLayoutOnAxis(own, axis(), true, true);
}

void Slider::UpdateCachedReferences() {
    if (Alive(m_FillRect)) {
        m_FillTransform = m_FillRect;
        m_FillImage = m_FillRect->GetComponent<Image>();
        if (m_FillTransform->get_parent() != nullptr) m_FillContainerRect = ParentRect(m_FillTransform);
    } else {
        m_FillContainerRect = nullptr;
        m_FillImage = nullptr;
    }
    if (Alive(m_HandleRect)) {
        m_HandleTransform = m_HandleRect;
        if (m_HandleTransform->get_parent() != nullptr) m_HandleContainerRect = ParentRect(m_HandleTransform);
    } else {
        m_HandleContainerRect = nullptr;
    }
}

void Slider::UpdateVisuals() {
    const float normalized = get_normalizedValue();
    if (m_FillContainerRect != nullptr && Alive(m_FillRect)) {
        if (m_FillImage != nullptr && m_FillImage->get_type() == Image::Type::Filled) {
            m_FillImage->set_fillAmount(normalized);
            SetAxisAnchors(m_FillRect, axis(), 0, 1);
        } else if (reverseValue()) {
            SetAxisAnchors(m_FillRect, axis(), 1 - normalized, 1);
        } else {
            SetAxisAnchors(m_FillRect, axis(), 0, normalized);
        }
    }
    if (m_HandleContainerRect != nullptr && Alive(m_HandleRect)) {
        const float p = reverseValue() ? 1 - normalized : normalized;
        SetAxisAnchors(m_HandleRect, axis(), p, p);
    }
}

bool Slider::MayDrag(const sr::Ref<UIPointerEventData>& eventData) {
    return IsActive() && IsInteractable() && eventData->button == PointerButton::Left;
}

void Slider::UpdateDrag(const sr::Ref<UIPointerEventData>& eventData, const sr::Ref<Camera>& camera) {
    const sr::Ref<RectTransform> clickRect = m_HandleContainerRect.get() ? m_HandleContainerRect : m_FillContainerRect;
    if (clickRect == nullptr) return;
    const Rect area = clickRect->get_rect();
    const float size = area.get_size()[axis()];
    if (!(size > 0)) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalInRect(clickRect, eventData->position, camera, local)) return;
    local = local - area.get_position();
    const float t = Mathf::Clamp01((local - m_Offset)[axis()] / size);
    set_normalizedValue(reverseValue() ? 1 - t : t);
}

void Slider::OnPointerDown(const sr::Ref<UIPointerEventData>& eventData) {
    if (!MayDrag(eventData)) return;
    Selectable::OnPointerDown(eventData);
    m_Offset = Vector2(0, 0);
    if (m_HandleContainerRect != nullptr &&
        RectTransformUtility::RectangleContainsScreenPoint(m_HandleRect, eventData->position, eventData->enterCamera())) {
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalInRect(m_HandleRect, eventData->position,
                                                           eventData->pressCamera(), local))
            m_Offset = local;
    } else {
        UpdateDrag(eventData, eventData->pressCamera());
    }
}

void Slider::OnDrag(const sr::Ref<UIPointerEventData>& eventData) {
    if (!MayDrag(eventData)) return;
    UpdateDrag(eventData, eventData->pressCamera());
}

void Slider::OnDragCandidate(const sr::Ref<UIPointerEventData>& eventData) { eventData->applyDragThreshold = false; }

void Slider::OnMove(const sr::Ref<UIAxisEventData>& eventData) {
    if (!IsActive() || !IsInteractable()) {
        Selectable::OnMove(eventData);
        return;
    }
    const float step = get_stepSize();
    const bool horizontal = axis() == 0, reverse = reverseValue();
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

sr::Ref<Selectable> Slider::FindSelectableOnLeft() {
    if (get_navigation().get_mode() == NavigationMode::Automatic && axis() == 0) return nullptr;
    return Selectable::FindSelectableOnLeft();
}
sr::Ref<Selectable> Slider::FindSelectableOnRight() {
    if (get_navigation().get_mode() == NavigationMode::Automatic && axis() == 0) return nullptr;
    return Selectable::FindSelectableOnRight();
}
sr::Ref<Selectable> Slider::FindSelectableOnUp() {
    if (get_navigation().get_mode() == NavigationMode::Automatic && axis() == 1) return nullptr;
    return Selectable::FindSelectableOnUp();
}
sr::Ref<Selectable> Slider::FindSelectableOnDown() {
    if (get_navigation().get_mode() == NavigationMode::Automatic && axis() == 1) return nullptr;
    return Selectable::FindSelectableOnDown();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateCachedReferences();
    Set(m_Value, false);
    UpdateVisuals();
}

void Slider::OnRectTransformDimensionsChange() {
    if (IsActive()) UpdateVisuals();
}

}  // namespace OrvanEngine::UI
