#include "UI/Controls/ScrollRect.h"

#include <cmath>
#include <limits>

#include "ScriptAPI/Canvas.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/RectTransformUtility.h"
#include "ScriptAPI/Time.h"

namespace OrvanEngine::UI {

namespace {

float& At(Vector3& v, int32_t axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

void ScrollRect::Construct() {
    m_OnValueChanged = sr::New<ScrollRectEvent>();
    m_Corners = sr::Array<Vector3>::New(4);
    UIComponentBase::Construct();
}

sr::Ref<ScrollEvent::Action> ScrollRect::HorizontalListener() {
    return ScrollEvent::Action::FromMethod(sr::Ref<ScrollRect>(this), &ScrollRect::SetHorizontalNormalizedPosition);
}

sr::Ref<ScrollEvent::Action> ScrollRect::VerticalListener() {
    return ScrollEvent::Action::FromMethod(sr::Ref<ScrollRect>(this), &ScrollRect::SetVerticalNormalizedPosition);
}

void ScrollRect::set_horizontalScrollbar(const sr::Ref<Scrollbar>& value) {
    if (m_HorizontalScrollbar.get()) m_HorizontalScrollbar->get_onValueChanged()->RemoveListener(HorizontalListener());
    m_HorizontalScrollbar = value;
    if (m_HorizontalScrollbar != nullptr) m_HorizontalScrollbar->get_onValueChanged()->AddListener(HorizontalListener());
}

void ScrollRect::set_verticalScrollbar(const sr::Ref<Scrollbar>& value) {
    if (m_VerticalScrollbar.get()) m_VerticalScrollbar->get_onValueChanged()->RemoveListener(VerticalListener());
    m_VerticalScrollbar = value;
    if (m_VerticalScrollbar != nullptr) m_VerticalScrollbar->get_onValueChanged()->AddListener(VerticalListener());
}

sr::Ref<RectTransform> ScrollRect::get_viewRect() {
    if (m_ViewRect == nullptr) m_ViewRect = OrvanEngine::Object::As<RectTransform>(Component::get_transform());
    return m_ViewRect;
}

bool ScrollRect::IsActive() { return UIComponentBase::IsActive() && m_Content != nullptr; }

// --- lifecycle

void ScrollRect::OnEnable() {
    if (m_HorizontalScrollbar != nullptr) m_HorizontalScrollbar->get_onValueChanged()->AddListener(HorizontalListener());
    if (m_VerticalScrollbar != nullptr) m_VerticalScrollbar->get_onValueChanged()->AddListener(VerticalListener());
    CanvasRebuildRegistry::RegisterCanvasElementForLayoutRebuild(this);
}

void ScrollRect::OnDisable() {
    CanvasRebuildRegistry::UnregisterCanvasElementForRebuild(this);
    if (m_HorizontalScrollbar.get()) m_HorizontalScrollbar->get_onValueChanged()->RemoveListener(HorizontalListener());
    if (m_VerticalScrollbar.get()) m_VerticalScrollbar->get_onValueChanged()->RemoveListener(VerticalListener());
    m_HasRebuiltLayout = false;
}

void ScrollRect::Rebuild(RebuildPhase phase) {
    if (phase != RebuildPhase::AfterLayout) return;
    UpdateBounds();
    UpdateScrollbars(Vector2(0, 0));
    UpdatePrevData();
    m_HasRebuiltLayout = true;
}

void ScrollRect::EnsureLayoutHasRebuilt() {
    if (!m_HasRebuiltLayout && !CanvasRebuildRegistry::IsRebuildingLayout()) Canvas::ForceCanvasUpdate();
}

// --- bounds

Bounds ScrollRect::GetBounds() {
    if (m_Content == nullptr) return Bounds();
    constexpr float kLargest = std::numeric_limits<float>::max();
    Vector3 min(kLargest, kLargest, kLargest), max(-kLargest, -kLargest, -kLargest);
    m_Content->GetWorldCorners(m_Corners);
    const Matrix4x4 toView = get_viewRect()->get_worldToLocalMatrix();
    for (int32_t i = 0; i < 4; ++i) {
        const Vector3 v = toView.MultiplyPoint3x4((*m_Corners)[i]);
        min = Vector3::Min(v, min);
        max = Vector3::Max(v, max);
    }
    Bounds bounds(min, Vector3(0, 0, 0));
    bounds.Encapsulate(max);
    return bounds;
}

void ScrollRect::UpdateBounds() {
    const Rect view = get_viewRect()->get_rect();
    m_ViewBounds = Bounds(Vector3(view.get_center().x, view.get_center().y, 0), Vector3(view.width, view.height, 0));
    m_ContentBounds = GetBounds();
    if (m_Content == nullptr) return;
    // Content smaller than the viewport grows to it, away from its pivot.
    Vector3 contentSize = m_ContentBounds.get_size(), contentPos = m_ContentBounds.get_center();
    const Vector3 excess = m_ViewBounds.get_size() - contentSize;
    const Vector2 pivot = m_Content->get_pivot();
    if (excess.x > 0) {
        contentPos.x -= excess.x * (pivot.x - 0.5f);
        contentSize.x = m_ViewBounds.get_size().x;
    }
    if (excess.y > 0) {
        contentPos.y -= excess.y * (pivot.y - 0.5f);
        contentSize.y = m_ViewBounds.get_size().y;
    }
    m_ContentBounds.set_size(contentSize);
    m_ContentBounds.set_center(contentPos);
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) {
    Vector2 offset(0, 0);
    if (m_MovementType == MovementType::Unrestricted) return offset;
    Vector2 min(m_ContentBounds.get_min().x, m_ContentBounds.get_min().y);
    Vector2 max(m_ContentBounds.get_max().x, m_ContentBounds.get_max().y);
    const Vector3 viewMin = m_ViewBounds.get_min(), viewMax = m_ViewBounds.get_max();
    if (m_Horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        if (min.x > viewMin.x) offset.x = viewMin.x - min.x;
        else if (max.x < viewMax.x) offset.x = viewMax.x - max.x;
    }
    if (m_Vertical) {
        min.y += delta.y;
        max.y += delta.y;
        if (max.y < viewMax.y) offset.y = viewMax.y - max.y;
        else if (min.y > viewMin.y) offset.y = viewMin.y - min.y;
    }
    return offset;
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    const float sign = overStretching >= 0 ? 1.0f : -1.0f;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    const Vector2 current = m_Content->get_anchoredPosition();
    if (!m_Horizontal) position.x = current.x;
    if (!m_Vertical) position.y = current.y;
    if (position != current) {
        m_Content->set_anchoredPosition(position);
        UpdateBounds();
    }
}

// --- dragging and the wheel

void ScrollRect::OnBeginDrag(const sr::Ref<UIPointerEventData>& eventData) {
    if (eventData->button != PointerButton::Left || !IsActive()) return;
    UpdateBounds();
    m_PointerStartLocalCursor = Vector2(0, 0);
    Vector2 cursor;
    if (RectTransformUtility::ScreenPointToLocalInRect(get_viewRect(), eventData->position, eventData->pressCamera(),
                                                       cursor))
        m_PointerStartLocalCursor = cursor;
    m_ContentStartPosition = m_Content->get_anchoredPosition();
    m_Dragging = true;
}

void ScrollRect::OnDrag(const sr::Ref<UIPointerEventData>& eventData) {
    if (eventData->button != PointerButton::Left || !IsActive()) return;
    Vector2 cursor;
    if (!RectTransformUtility::ScreenPointToLocalInRect(get_viewRect(), eventData->position, eventData->pressCamera(),
                                                        cursor))
        return;
    UpdateBounds();
    Vector2 position = m_ContentStartPosition + (cursor - m_PointerStartLocalCursor);
    const Vector2 offset = CalculateOffset(position - m_Content->get_anchoredPosition());
    position = position + offset;
    if (m_MovementType == MovementType::Elastic) {
        const Vector3 viewSize = m_ViewBounds.get_size();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewSize.y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(const sr::Ref<UIPointerEventData>& eventData) {
    if (eventData->button != PointerButton::Left) return;
    m_Dragging = false;
}

void ScrollRect::OnDragCandidate(const sr::Ref<UIPointerEventData>&) { m_Velocity = Vector2(0, 0); }

void ScrollRect::OnScroll(const sr::Ref<UIPointerEventData>& eventData) {
    if (!IsActive()) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    Vector2 delta = eventData->scrollDelta;
    delta.y = -delta.y;
    if (m_Vertical && !m_Horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (m_Horizontal && !m_Vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = m_Content->get_anchoredPosition() + delta * m_ScrollSensitivity;
    if (m_MovementType == MovementType::Clamped)
        position = position + CalculateOffset(position - m_Content->get_anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

// --- the frame

void ScrollRect::LateUpdate() {
    if (m_Content == nullptr) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    const float dt = Time::get_unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2(0, 0));
    // No time passed (or a clock that went back): the velocity would come
    // out infinite, so neither it nor the movement it drives is updated.
    if (dt > 0) {
        if (!m_Dragging && (offset != Vector2(0, 0) || m_Velocity != Vector2(0, 0))) {
            Vector2 position = m_Content->get_anchoredPosition();
            for (int32_t axis = 0; axis < 2; ++axis) {
                if (m_MovementType == MovementType::Elastic && offset[axis] != 0) {
                    float speed = m_Velocity[axis];
                    position[axis] = Mathf::SmoothDamp(m_Content->get_anchoredPosition()[axis],
                                                       m_Content->get_anchoredPosition()[axis] + offset[axis], speed,
                                                       m_Elasticity, std::numeric_limits<float>::infinity(), dt);
                    m_Velocity[axis] = speed;
                } else if (m_Inertia) {
                    m_Velocity[axis] *= std::pow(m_DecelerationRate, dt);
                    if (std::fabs(m_Velocity[axis]) < 1) m_Velocity[axis] = 0;
                    position[axis] += m_Velocity[axis] * dt;
                } else {
                    m_Velocity[axis] = 0;
                }
            }
            if (m_Velocity != Vector2(0, 0)) {
                if (m_MovementType == MovementType::Clamped) {
                    offset = CalculateOffset(position - m_Content->get_anchoredPosition());
                    position = position + offset;
                }
                SetContentAnchoredPosition(position);
            }
        }
        if (m_Dragging && m_Inertia) {
            const Vector2 newVelocity = (m_Content->get_anchoredPosition() - m_PrevPosition) / dt;
            m_Velocity = Vector2::Lerp(m_Velocity, newVelocity, dt * 10);
        }
    }
    if (m_ViewBounds != m_PrevViewBounds || m_ContentBounds != m_PrevContentBounds ||
        m_Content->get_anchoredPosition() != m_PrevPosition) {
        UpdateScrollbars(offset);
        m_OnValueChanged->Invoke(get_normalizedPosition());
        UpdatePrevData();
    }
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
    const Vector3 viewSize = m_ViewBounds.get_size(), contentSize = m_ContentBounds.get_size();
    if (m_HorizontalScrollbar != nullptr) {
        m_HorizontalScrollbar->set_size(
            contentSize.x > 0 ? Mathf::Clamp01((viewSize.x - std::fabs(offset.x)) / contentSize.x) : 1);
        m_HorizontalScrollbar->set_value(get_horizontalNormalizedPosition());
    }
    if (m_VerticalScrollbar != nullptr) {
        m_VerticalScrollbar->set_size(
            contentSize.y > 0 ? Mathf::Clamp01((viewSize.y - std::fabs(offset.y)) / contentSize.y) : 1);
        m_VerticalScrollbar->set_value(get_verticalNormalizedPosition());
    }
}

void ScrollRect::UpdatePrevData() {
    m_PrevPosition = m_Content == nullptr ? Vector2(0, 0) : m_Content->get_anchoredPosition();
    m_PrevViewBounds = m_ViewBounds;
    m_PrevContentBounds = m_ContentBounds;
}

// --- normalized positions

Vector2 ScrollRect::get_normalizedPosition() {
    return Vector2(get_horizontalNormalizedPosition(), get_verticalNormalizedPosition());
}

void ScrollRect::set_normalizedPosition(Vector2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

float ScrollRect::get_horizontalNormalizedPosition() {
    UpdateBounds();
    const Vector3 contentMin = m_ContentBounds.get_min(), viewMin = m_ViewBounds.get_min();
    const float contentSize = m_ContentBounds.get_size().x, viewSize = m_ViewBounds.get_size().x;
    if (contentSize <= viewSize) return viewMin.x > contentMin.x ? 1.0f : 0.0f;
    return (viewMin.x - contentMin.x) / (contentSize - viewSize);
}

float ScrollRect::get_verticalNormalizedPosition() {
    UpdateBounds();
    const Vector3 contentMin = m_ContentBounds.get_min(), viewMin = m_ViewBounds.get_min();
    const float contentSize = m_ContentBounds.get_size().y, viewSize = m_ViewBounds.get_size().y;
    if (contentSize <= viewSize) return viewMin.y > contentMin.y ? 1.0f : 0.0f;
    return (viewMin.y - contentMin.y) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedPosition(float value, int32_t axis) {
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    // An axis the view does not scroll keeps the content where it is.
    if (m_Content == nullptr || !(axis == 0 ? m_Horizontal : m_Vertical)) return;
    Vector3 viewMin = m_ViewBounds.get_min(), contentBoxMin = m_ContentBounds.get_min();
    Vector3 contentSize = m_ContentBounds.get_size(), viewSize = m_ViewBounds.get_size();
    const float hidden = At(contentSize, axis) - At(viewSize, axis);
    const float contentMin = At(viewMin, axis) - value * hidden;
    Vector3 local = m_Content->get_localPosition();
    const float newLocal = At(local, axis) + contentMin - At(contentBoxMin, axis);
    if (std::fabs(At(local, axis) - newLocal) > 0.01f) {
        At(local, axis) = newLocal;
        m_Content->set_localPosition(local);
        m_Velocity[axis] = 0;
        UpdateBounds();
    }
}

}  // namespace OrvanEngine::UI
