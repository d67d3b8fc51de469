#pragma once
#include <cstdint>

#include "ScriptAPI/FieldAttributes.h"
#include "UI/Controls/Image.h"
#include "UI/Controls/Selectable.h"
#include "UI/Core/CanvasRebuildRegistry.h"
#include "UI/Core/UIEvents.h"

namespace OrvanEngine::UI {

enum class SliderDirection : int32_t { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
SR_ENUM(SliderDirection, "OrvanEngine.UI", "SliderDirection");

// Raised with a slider's new value.
class SliderEvent final : public ScriptEvent<float> {
    SR_CLASS_IN("OrvanEngine.UI", SliderEvent, ScriptEvent<float>);
    SR_SERIALIZABLE();
};

// A value between a minimum and a maximum, optionally whole, shown by a
// fill and a handle and changed by pressing or dragging on the track and
// by move events.
class Slider : public Selectable, public IDragReceiver, public IDragCandidateReceiver, public IRebuildElement {
    SR_CLASS_IN("OrvanEngine.UI", Slider, Selectable);
    SR_IMPLEMENTS(IDragReceiver);
    SR_IMPLEMENTS(IDragCandidateReceiver);
    SR_IMPLEMENTS(IRebuildElement);
    SR_ATTRIBUTE(sr::Attr<ComponentMenuPathAttribute>(sr::Str("UI/Slider"), 34),
                 sr::Attr<ComponentRequirementAttribute>(sr::GetSystemType<RectTransform>()));

public:
    void Construct() override;

    sr::Ref<RectTransform> get_fillRect() const { return m_FillRect; }
    void set_fillRect(const sr::Ref<RectTransform>& value);
    sr::Ref<RectTransform> get_handleRect() const { return m_HandleRect; }
    void set_handleRect(const sr::Ref<RectTransform>& value);
    SliderDirection get_direction() const { return m_Direction; }
    void set_direction(SliderDirection value);
    float get_minValue() const { return m_MinValue; }
    void set_minValue(float value);
    float get_maxValue() const { return m_MaxValue; }
    void set_maxValue(float value);
    bool get_wholeNumbers() const { return m_WholeNumbers; }
    void set_wholeNumbers(bool value);
    float get_value() const;
    void set_value(float value) { Set(value, true); }
    // 0 when minimum and maximum are about equal.
    float get_normalizedValue() const;
    void set_normalizedValue(float value);
    sr::Ref<SliderEvent> get_onValueChanged() const { return m_OnValueChanged; }
    void set_onValueChanged(const sr::Ref<SliderEvent>& value) { m_OnValueChanged = value; }
    float get_stepSize() const { return m_WholeNumbers ? 1.0f : (m_MaxValue - m_MinValue) * 0.1f; }

    void Set(float input) { Set(input, true); }
    void Set(float input, bool sendCallback);
    void SetDirection(SliderDirection direction, bool includeRectLayouts);

    void OnPointerDown(const sr::Ref<UIPointerEventData>& eventData) override;
    void OnDrag(const sr::Ref<UIPointerEventData>& eventData) override;
    void OnDragCandidate(const sr::Ref<UIPointerEventData>& eventData) override;
    void OnMove(const sr::Ref<UIAxisEventData>& eventData) override;
    sr::Ref<Selectable> FindSelectableOnLeft() override;
    sr::Ref<Selectable> FindSelectableOnRight() override;
    sr::Ref<Selectable> FindSelectableOnUp() override;
    sr::Ref<Selectable> FindSelectableOnDown() override;

    void Rebuild(RebuildPhase) override {}
    sr::Ref<Transform> get_transform() override { return Component::get_transform(); }
    bool IsDestroyed() override { return UIComponentBase::IsDestroyed(); }

protected:
    void OnEnable() override;
    void OnRectTransformDimensionsChange() override;
    SR_METHOD(OnEnable);
    SR_METHOD(OnRectTransformDimensionsChange);

private:
    int32_t axis() const {
        return m_Direction == SliderDirection::LeftToRight || m_Direction == SliderDirection::RightToLeft ? 0 : 1;
    }
    bool reverseValue() const {
        return m_Direction == SliderDirection::RightToLeft || m_Direction == SliderDirection::TopToBottom;
    }
    void UpdateCachedReferences();
    void UpdateVisuals();
    bool MayDrag(const sr::Ref<UIPointerEventData>& eventData);
    void UpdateDrag(const sr::Ref<UIPointerEventData>& eventData, const sr::Ref<Camera>& camera);
    // A changed limit or rounding: the value is set again, then shown.
    void LimitsChanged();

    SR_SERIALIZE_FIELD(sr::Ref<RectTransform>, m_FillRect);
    SR_SERIALIZE_FIELD(sr::Ref<RectTransform>, m_HandleRect);
    SR_SERIALIZE_FIELD(SliderDirection, m_Direction) = SliderDirection::LeftToRight;
    SR_SERIALIZE_FIELD(float, m_MinValue) = 0.0f;
    SR_SERIALIZE_FIELD(float, m_MaxValue) = 1.0f;
    SR_SERIALIZE_FIELD(bool, m_WholeNumbers) = false;
    SR_SERIALIZE_FIELD(float, m_Value) = 1.0f;
    SR_SERIALIZE_FIELD(sr::Ref<SliderEvent>, m_OnValueChanged);
    SR_PRIVATE_FIELD(sr::Ref<Image>, m_FillImage);
    SR_PRIVATE_FIELD(sr::Ref<Transform>, m_FillTransform);
    SR_PRIVATE_FIELD(sr::Ref<RectTransform>, m_FillContainerRect);
    SR_PRIVATE_FIELD(sr::Ref<Transform>, m_HandleTransform);
    SR_PRIVATE_FIELD(sr::Ref<RectTransform>, m_HandleContainerRect);
    SR_PRIVATE_FIELD(Vector2, m_Offset);
};

}  // namespace OrvanEngine::UI
