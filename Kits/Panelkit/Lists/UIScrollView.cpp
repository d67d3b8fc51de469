#include "Kits/Panelkit/Lists/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "Kits/Panelkit/Tools/PanelkitTime.h"
#include "Kits/Panelkit/UIPanel.h"
#include "Kits/Panelkit/UIRoot.h"
#include "Kits/Panelkit/UIWidget.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace Panelkit {

using OrvanEngine::Transform;
using OrvanEngine::Vector2;
using OrvanEngine::Vector3;
using OrvanEngine::Vector4;

namespace {

// Grows the bounds (in the space's coordinates) by the enabled widgets of
// the active objects below the node.
void GrowScrollBounds(Transform& node, Transform& space, bool& any, Vector4& bounds) {
    const int32_t children = node.get_childCount();
    for (int32_t i = 0; i < children; ++i) {
        sr::Ref<Transform> child = node.GetChild(i);
        if (!child->get_gameObject()->get_activeSelf()) continue;
        for (const sr::Ref<UIWidget>& widget : *child->get_gameObject()->GetComponents<UIWidget>()) {
            if (widget == nullptr || !widget->get_enabled()) continue;
            const Vector4 d = widget->get_drawingDimensions();
            for (const Vector2 corner : {Vector2(d.x, d.y), Vector2(d.z, d.y), Vector2(d.x, d.w), Vector2(d.z, d.w)}) {
                const Vector3 p = space.InverseTransformPoint(child->TransformPoint(Vector3(corner.x, corner.y, 0.f)));
                if (!any) bounds = Vector4(p.x, p.y, p.x, p.y);
                bounds = Vector4(std::min(bounds.x, p.x), std::min(bounds.y, p.y), std::max(bounds.z, p.x),
                                 std::max(bounds.w, p.y));
                any = true;
            }
        }
        GrowScrollBounds(*child, space, any, bounds);
    }
}

// The move along one axis that brings [lo, hi] within [windowLo, windowHi]:
// a range no larger than the window (or any range, when aligning) starts
// at the window's start edge, the low one or the high one.
float ScrollAxisOffset(float lo, float hi, float windowLo, float windowHi, bool align, bool startLow) {
    if (align || hi - lo <= windowHi - windowLo) return startLow ? windowLo - lo : windowHi - hi;
    if (lo > windowLo) return windowLo - lo;
    if (hi < windowHi) return windowHi - hi;
    return 0.f;
}

}  // namespace

sr::Ref<UIPanel> UIScrollView::get_panel() { return get_gameObject()->GetComponent<UIPanel>(); }

bool UIScrollView::GetBounds(Vector4& bounds) {
    bool any = false;
    sr::Ref<Transform> self = get_transform();
    GrowScrollBounds(*self, *self, any, bounds);
    return any;
}

void UIScrollView::MoveBy(Vector3 offset) {
    sr::Ref<Transform> self = get_transform();
    // The offset is in the panel's own space; its local position is in the parent's.
    const Vector3 local = self->get_localRotation() * Vector3::Scale(self->get_localScale(), offset);
    self->set_localPosition(self->get_localPosition() + local);
    if (sr::Ref<UIPanel> panel = get_panel(); panel != nullptr) {
        Vector4 clip = panel->get_clipRegion();
        clip.x -= offset.x;
        clip.y -= offset.y;
        panel->set_clipRegion(clip);
    }
}

bool UIScrollView::OffsetWithinBounds(bool alignTopLeft, Vector3& offset) {
    sr::Ref<UIPanel> panel = get_panel();
    if (panel == nullptr || panel->get_clipping() == 0) return false;
    const Vector4 clip = panel->get_clipRegion();
    if (!(clip.z > 0.f) || !(clip.w > 0.f)) return false;
    Vector4 b;
    if (!GetBounds(b)) return false;
    offset = Vector3::get_zero();
    // Only the axes the view scrolls: a vertical list keeps its sideways place.
    if (movement != kVertical)
        offset.x = ScrollAxisOffset(b.x, b.z, clip.x - clip.z * 0.5f, clip.x + clip.z * 0.5f, alignTopLeft, true);
    if (movement != kHorizontal)
        offset.y = ScrollAxisOffset(b.y, b.w, clip.y - clip.w * 0.5f, clip.y + clip.w * 0.5f, alignTopLeft, false);
    return true;
}

void UIScrollView::ResetPosition() {
    m_Springing = false;
    Vector3 offset;
    if (OffsetWithinBounds(true, offset)) MoveBy(offset);
}

bool UIScrollView::RestrictWithinBounds(bool instant) {
    m_Springing = false;
    Vector3 offset;
    if (!OffsetWithinBounds(false, offset) || offset == Vector3::get_zero()) return false;
    if (instant) {
        MoveBy(offset);
    } else {
        m_Springing = true;
        m_SpringLeft = offset;
    }
    return true;
}

void UIScrollView::UpdatePosition() {
    if (restrictWithinPanel) RestrictWithinBounds(true);
    if (sr::Ref<UIPanel> panel = get_panel(); panel != nullptr) panel->SetDirty();
}

void UIScrollView::Update() {
    if (!m_Springing) return;
    const float dt = std::max(PanelkitTime::get_DeltaTime(), 0.f);
    const Vector3 step = m_SpringLeft * (1.f - std::exp(-kSpringStrength * dt));
    const Vector3 left = m_SpringLeft - step;
    if (left.get_magnitude() < kSpringRest) {
        m_Springing = false;
        MoveBy(m_SpringLeft);
        return;
    }
    m_SpringLeft = left;
    MoveBy(step);
}

void UIScrollView::OnDisable() {
    // A spring left running would finish from wherever the next enable finds it.
    m_Springing = false;
    m_Dragged = false;
}

Vector3 UIScrollView::ToPanelSpace(Vector2 screenDelta) {
    sr::Ref<Transform> self = get_transform();
    sr::Ref<UIRoot> root = get_gameObject()->GetComponentInParent<UIRoot>();
    if (root == nullptr) return Vector3(screenDelta.x, screenDelta.y, 0.f);
    // Screen pixels are virtual pixels of the root scaled by its adjustment.
    const float k = root->GetPixelSizeAdjustment();
    sr::Ref<Transform> rootTransform = root->get_transform();
    const Vector3 a = self->InverseTransformPoint(rootTransform->TransformPoint(Vector3::get_zero()));
    const Vector3 b =
        self->InverseTransformPoint(rootTransform->TransformPoint(Vector3(screenDelta.x * k, screenDelta.y * k, 0.f)));
    return Vector3(b.x - a.x, b.y - a.y, 0.f);
}

void UIScrollView::Press(bool pressed) {
    if (!canDrag) return;
    if (pressed) {
        // A finger on the content holds it where it is.
        m_Interrupted = m_Springing;
        m_Springing = false;
        m_Dragged = false;
        return;
    }
    if (m_Dragged) FinishDrag();
    else if (m_Interrupted && restrictWithinPanel) RestrictWithinBounds(false);
    m_Interrupted = false;
}

void UIScrollView::Drag(Vector2 delta) {
    if (!canDrag) return;
    m_Springing = false;
    m_Dragged = true;
    Vector3 offset = ToPanelSpace(delta);
    if (movement == kVertical) offset.x = 0.f;
    if (movement == kHorizontal) offset.y = 0.f;
    MoveBy(offset);
}

void UIScrollView::EndDrag() {
    if (!canDrag || !m_Dragged) return;
    FinishDrag();
}

void UIScrollView::FinishDrag() {
    m_Dragged = false;
    m_Interrupted = false;
    if (onDragFinished) onDragFinished->Invoke();
    else if (restrictWithinPanel) RestrictWithinBounds(false);
}

}  // namespace Panelkit
