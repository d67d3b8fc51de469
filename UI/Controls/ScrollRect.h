#pragma once
#include <cstdint>

#include "ScriptAPI/Bounds.h"
#include "UI/Controls/Scrollbar.h"
#include "UI/Core/CanvasRebuildRegistry.h"
#include "UI/Core/UIComponentBase.h"
#include "UI/Core/UIEvents.h"
#include "UI/EventSystem/EventReceivers.h"

namespace OrvanEngine::UI {

// Raised with a scroll rect's normalized position.
class ScrollRectEvent final : public ScriptEvent<Vector2> {
    SR_CLASS_IN("OrvanEngine.UI", ScrollRectEvent, ScriptEvent<Vector2>);
    SR_SERIALIZABLE();
};

// Moves a content rectangle inside its own rectangle (the viewport) by
// dragging, the scroll wheel and two scrollbars, with free, elastic or
// clamped edges and inertia after a drag. It moves the content only and
// never changes a size.
class ScrollRect : public UIComponentBase,
                   public IBeginDragReceiver,
                   public IDragReceiver,
                   public IEndDragReceiver,
                   public IDragCandidateReceiver,
                   public IScrollReceiver,
                   public IRebuildElement {
    SR_CLASS_IN("OrvanEngine.UI", ScrollRect, UIComponentBase);
    SR_IMPLEMENTS(IBeginDragReceiver);
    SR_IMPLEMENTS(IDragReceiver);
    SR_IMPLEMENTS(IEndDragReceiver);
    SR_IMPLEMENTS(IDragCandidateReceiver);
    SR_IMPLEMENTS(IScrollReceiver);
    SR_IMPLEMENTS(IRebuildElement);
    SR_ATTRIBUTE(sr::Attr<ComponentMenuPathAttribute>(sr::Str("UI/Scroll Rect"), 33),
                 sr::Attr<ComponentRequirementAttribute>(sr::GetSystemType<RectTransform>()));

public:
    enum class MovementType : int32_t { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    void Construct() override;

    sr::Ref<RectTransform> get_content() const { return m_Content; }
    void set_content(const sr::Ref<RectTransform>& value) { m_Content = value; }
    bool get_horizontal() const { return m_Horizontal; }
    void set_horizontal(bool value) { m_Horizontal = value; }
    bool get_vertical() const { return m_Vertical; }
    void set_vertical(bool value) { m_Vertical = value; }
    MovementType get_movementType() const { return m_MovementType; }
    void set_movementType(MovementType value) { m_MovementType = value; }
    float get_elasticity() const { return m_Elasticity; }
    void set_elasticity(float value) { m_Elasticity = value; }
    bool get_inertia() const { return m_Inertia; }
    void set_inertia(bool value) { m_Inertia = value; }
    float get_decelerationRate() const { return m_DecelerationRate; }
    void set_decelerationRate(float value) { m_DecelerationRate = value; }
    float get_scrollSensitivity() const { return m_ScrollSensitivity; }
    void set_scrollSensitivity(float value) { m_ScrollSensitivity = value; }
    sr::Ref<Scrollbar> get_horizontalScrollbar() const { return m_HorizontalScrollbar; }
    void set_horizontalScrollbar(const sr::Ref<Scrollbar>& value);
    sr::Ref<Scrollbar> get_verticalScrollbar() const { return m_VerticalScrollbar; }
    void set_verticalScrollbar(const sr::Ref<Scrollbar>& value);
    sr::Ref<ScrollRectEvent> get_onValueChanged() const { return m_OnValueChanged; }
    void set_onValueChanged(const sr::Ref<ScrollRectEvent>& value) { m_OnValueChanged = value; }
    Vector2 get_velocity() const { return m_Velocity; }
    void set_velocity(Vector2 value) { m_Velocity = value; }
    // This component's own rect transform.
    sr::Ref<RectTransform> get_viewRect();

    Vector2 get_normalizedPosition();
    void set_normalizedPosition(Vector2 value);
    // 0 or 1 while the content fits in the viewport on that axis.
    float get_horizontalNormalizedPosition();
    void set_horizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float get_verticalNormalizedPosition();
    void set_verticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    // The scrollbars' listeners.
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    void StopMovement() { m_Velocity = Vector2(0, 0); }
    bool IsActive() override;

    void OnBeginDrag(const sr::Ref<UIPointerEventData>& eventData) override;
    void OnDrag(const sr::Ref<UIPointerEventData>& eventData) override;
    void OnEndDrag(const sr::Ref<UIPointerEventData>& eventData) override;
    void OnDragCandidate(const sr::Ref<UIPointerEventData>& eventData) override;
    void OnScroll(const sr::Ref<UIPointerEventData>& eventData) override;

    // Only after layout: bounds, scrollbars and the reported state.
    void Rebuild(RebuildPhase phase) override;
    sr::Ref<Transform> get_transform() override { return Component::get_transform(); }
    bool IsDestroyed() override { return UIComponentBase::IsDestroyed(); }

    // The frame's movement: the elastic return, inertia, and the report.
    void LateUpdate();
    SR_METHOD(LateUpdate);

protected:
    // Keeps x or y where movement on that axis is not allowed.
    virtual void SetContentAnchoredPosition(Vector2 position);
    void OnEnable() override;
    void OnDisable() override;
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);

private:
    void EnsureLayoutHasRebuilt();
    Bounds GetBounds();
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta);
    static float RubberDelta(float overStretching, float viewSize);
    void UpdateScrollbars(Vector2 offset);
    void UpdatePrevData();
    void SetNormalizedPosition(float value, int32_t axis);
    sr::Ref<ScrollEvent::Action> HorizontalListener();
    sr::Ref<ScrollEvent::Action> VerticalListener();

    SR_SERIALIZE_FIELD(sr::Ref<RectTransform>, m_Content);
    SR_SERIALIZE_FIELD(bool, m_Horizontal) = true;
    SR_SERIALIZE_FIELD(bool, m_Vertical) = true;
    SR_SERIALIZE_FIELD(MovementType, m_MovementType) = MovementType::Elastic;
    SR_SERIALIZE_FIELD(float, m_Elasticity) = 0.1f;
    SR_SERIALIZE_FIELD(bool, m_Inertia) = true;
    SR_SERIALIZE_FIELD(float, m_DecelerationRate) = 0.135f;
    SR_SERIALIZE_FIELD(float, m_ScrollSensitivity) = 1.0f;
    SR_SERIALIZE_FIELD(sr::Ref<Scrollbar>, m_HorizontalScrollbar);
    SR_SERIALIZE_FIELD(sr::Ref<Scrollbar>, m_VerticalScrollbar);
    SR_SERIALIZE_FIELD(sr::Ref<ScrollRectEvent>, m_OnValueChanged);
    SR_PRIVATE_FIELD(Vector2, m_PointerStartLocalCursor);
    SR_PRIVATE_FIELD(Vector2, m_ContentStartPosition);
    SR_PRIVATE_FIELD(sr::Ref<RectTransform>, m_ViewRect);
    SR_PRIVATE_FIELD(Bounds, m_ContentBounds);
    SR_PRIVATE_FIELD(Bounds, m_ViewBounds);
    SR_PRIVATE_FIELD(Vector2, m_Velocity);
    SR_PRIVATE_FIELD(bool, m_Dragging) = false;
    SR_PRIVATE_FIELD(Vector2, m_PrevPosition);
    SR_PRIVATE_FIELD(Bounds, m_PrevContentBounds);
    SR_PRIVATE_FIELD(Bounds, m_PrevViewBounds);
    SR_PRIVATE_FIELD(bool, m_HasRebuiltLayout) = false;
    SR_PRIVATE_FIELD(sr::Ref<sr::Array<Vector3>>, m_Corners);
};
SR_ENUM(ScrollRect::MovementType, "OrvanEngine.UI", "ScrollRect/MovementType");

}  // namespace OrvanEngine::UI
