#pragma once
#include <cstdint>

#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/FieldAttributes.h"
#include "UI/Controls/Selectable.h"
#include "UI/Core/CanvasRebuildRegistry.h"
#include "UI/Core/UIEvents.h"

namespace OrvanEngine::UI {

enum class ScrollbarDirection : int32_t { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
SR_ENUM(ScrollbarDirection, "OrvanEngine.UI", "ScrollbarDirection");
enum class ScrollbarAxis : int32_t { Horizontal = 0, Vertical = 1 };
SR_ENUM(ScrollbarAxis, "OrvanEngine.UI", "ScrollbarAxis");

// Raised with a scrollbar's new (stepped) value.
class ScrollEvent final : public ScriptEvent<float> {
    SR_CLASS_IN("OrvanEngine.UI", ScrollEvent, ScriptEvent<float>);
    SR_SERIALIZABLE();
};

// A position between 0 and 1 shown by a handle sliding in its parent:
// dragged by the handle, stepped by a handle's size per frame while pressed
// beside it, and moved by move events.
class Scrollbar : public Selectable,
                  public IBeginDragReceiver,
                  public IDragReceiver,
                  public IDragCandidateReceiver,
                  public IRebuildElement {
    SR_CLASS_IN("OrvanEngine.UI", Scrollbar, Selectable);
    SR_IMPLEMENTS(IBeginDragReceiver);
    SR_IMPLEMENTS(IDragReceiver);
    SR_IMPLEMENTS(IDragCandidateReceiver);
    SR_IMPLEMENTS(IRebuildElement);
    SR_ATTRIBUTE(sr::Attr<ComponentMenuPathAttribute>(sr::Str("UI/Scrollbar"), 32),
                 sr::Attr<ComponentRequirementAttribute>(sr::GetSystemType<RectTransform>()));

public:
    void Construct() override;

    sr::Ref<RectTransform> get_handleRect() const { return m_HandleRect; }
    void set_handleRect(const sr::Ref<RectTransform>& value);
    ScrollbarDirection get_direction() const { return m_Direction; }
    void set_direction(ScrollbarDirection value);
    // The stored value, stepped when there are two steps or more.
    float get_value() const;
    void set_value(float value) { Set(value, true); }
    float get_size() const { return m_Size; }
    void set_size(float value);
    int32_t get_numberOfSteps() const { return m_NumberOfSteps; }
    void set_numberOfSteps(int32_t value);
    sr::Ref<ScrollEvent> get_onValueChanged() const { return m_OnValueChanged; }
    void set_onValueChanged(const sr::Ref<ScrollEvent>& value) { m_OnValueChanged = value; }
    float get_stepSize() const { return m_NumberOfSteps > 1 ? 1.0f / float(m_NumberOfSteps - 1) : 0.1f; }
    ScrollbarAxis get_axis() const {
        return m_Direction == ScrollbarDirection::LeftToRight || m_Direction == ScrollbarDirection::RightToLeft
                   ? ScrollbarAxis::Horizontal
                   : ScrollbarAxis::Vertical;
    }
    bool get_reverseValue() const {
        return m_Direction == ScrollbarDirection::RightToLeft || m_Direction == ScrollbarDirection::TopToBottom;
    }

    void Set(float input) { Set(input, true); }
    void Set(float input, bool sendCallback);
    void SetDirection(ScrollbarDirection direction, bool includeRectLayouts);

    void OnBeginDrag(const sr::Ref<UIPointerEventData>& eventData) override;
    void OnDrag(const sr::Ref<UIPointerEventData>& eventData) override;
    void OnDragCandidate(const sr::Ref<UIPointerEventData>& eventData) override;
    void OnPointerDown(const sr::Ref<UIPointerEventData>& eventData) override;
    void OnPointerUp(const sr::Ref<UIPointerEventData>& eventData) override;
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
    void UpdateCachedReferences();
    void UpdateVisuals();
    bool MayDrag(const sr::Ref<UIPointerEventData>& eventData);
    void UpdateDrag(const sr::Ref<UIPointerEventData>& eventData);
    sr::Coro ClickRepeat(sr::Ref<UIPointerEventData> eventData);

    SR_SERIALIZE_FIELD(sr::Ref<RectTransform>, m_HandleRect);
    SR_SERIALIZE_FIELD(ScrollbarDirection, m_Direction) = ScrollbarDirection::LeftToRight;
    SR_SERIALIZE_FIELD(float, m_Value, sr::Attr<FloatRangeAttribute>(0.0f, 1.0f)) = 1.0f;
    SR_SERIALIZE_FIELD(float, m_Size, sr::Attr<FloatRangeAttribute>(0.0f, 1.0f)) = 0.2f;
    SR_SERIALIZE_FIELD(int32_t, m_NumberOfSteps, sr::Attr<IntRangeAttribute>(0, 11)) = 0;
    SR_SERIALIZE_FIELD(sr::Ref<ScrollEvent>, m_OnValueChanged);
    SR_PRIVATE_FIELD(sr::Ref<RectTransform>, m_ContainerRect);
    SR_PRIVATE_FIELD(Vector2, m_Offset);
    SR_PRIVATE_FIELD(sr::Ref<Coroutine>, m_PointerDownRepeat);
    SR_PRIVATE_FIELD(bool, isPointerDownAndNotDragging) = false;
};

}  // namespace OrvanEngine::UI
