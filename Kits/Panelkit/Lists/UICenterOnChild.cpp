#include "Kits/Panelkit/Lists/UICenterOnChild.h"

#include <algorithm>

#include "Kits/Panelkit/Tools/PanelkitTime.h"
#include "Kits/Panelkit/UIPanel.h"

namespace Panelkit {

using OrvanEngine::Transform;
using OrvanEngine::Vector3;
using OrvanEngine::Vector4;

UIScrollView* UICenterOnChild::ScrollView() {
    if (m_ScrollView == nullptr) m_ScrollView = get_gameObject()->GetComponentInParent<UIScrollView>();
    return m_ScrollView != nullptr ? m_ScrollView.get() : nullptr;
}

bool UICenterOnChild::OffsetToCentre(Transform& target, Vector3& offset) {
    UIScrollView* view = ScrollView();
    sr::Ref<UIPanel> panel = view != nullptr ? view->get_panel() : nullptr;
    if (panel == nullptr) return false;
    const Vector4 clip = panel->get_clipRegion();
    const Vector3 p = panel->get_transform()->InverseTransformPoint(target.get_position());
    offset = Vector3(clip.x - p.x, clip.y - p.y, 0.f);
    if (view->movement == UIScrollView::kVertical) offset.x = 0.f;
    if (view->movement == UIScrollView::kHorizontal) offset.y = 0.f;
    return true;
}

void UICenterOnChild::CenterOn(const sr::Ref<Transform>& target) {
    if (target == nullptr) return;
    Vector3 offset;
    if (!OffsetToCentre(*target, offset)) return;
    ScrollView()->StopSpring();
    m_Centered = target->get_gameObject();
    m_Offset = offset;
    m_Moved = Vector3::get_zero();
    m_Elapsed = 0.f;
    m_Gliding = true;
    if (offset.get_magnitude() < UIScrollView::kSpringRest) {
        ScrollView()->MoveBy(offset);
        Arrive();
    }
}

void UICenterOnChild::Recenter() {
    sr::Ref<Transform> self = get_transform();
    sr::Ref<Transform> nearest;
    float best = 0.f;
    const int32_t children = self->get_childCount();
    for (int32_t i = 0; i < children; ++i) {
        sr::Ref<Transform> child = self->GetChild(i);
        Vector3 offset;
        if (!child->get_gameObject()->get_activeSelf() || !OffsetToCentre(*child, offset)) continue;
        const float distance = Vector3::SqrMagnitude(offset);
        if (nearest == nullptr || distance < best) nearest = child, best = distance;
    }
    if (nearest != nullptr) CenterOn(nearest);
    // Nothing to centre: the content goes back within the clip region as any drag's would.
    else if (UIScrollView* view = ScrollView(); view != nullptr && view->restrictWithinPanel)
        view->RestrictWithinBounds(false);
}

void UICenterOnChild::Update() {
    if (!m_Gliding) return;
    UIScrollView* view = ScrollView();
    // A finger on the view takes over.
    if (view == nullptr || view->get_isDragging()) {
        m_Gliding = false;
        return;
    }
    m_Elapsed += std::max(PanelkitTime::get_DeltaTime(), 0.f);
    const float t = std::min(m_Elapsed / kCenterTime, 1.f);
    const Vector3 reached = m_Offset * (t * t * (3.f - 2.f * t));
    view->MoveBy(reached - m_Moved);
    m_Moved = reached;
    if (t >= 1.f) Arrive();
}

void UICenterOnChild::Arrive() {
    m_Gliding = false;
    UICallback::Execute(onFinished);
}

void UICenterOnChild::OnEnable() {
    UIScrollView* view = ScrollView();
    if (view == nullptr) return;
    m_DragHook = UIScrollView::DragFinished::FromMethod(sr::Ref<UICenterOnChild>(this), &UICenterOnChild::Recenter);
    view->onDragFinished = sr::Combine(view->onDragFinished, m_DragHook);
}

void UICenterOnChild::OnDisable() {
    m_Gliding = false;
    if (m_ScrollView.get() != nullptr && m_DragHook.get() != nullptr)
        m_ScrollView->onDragFinished = sr::Remove(m_ScrollView->onDragFinished, m_DragHook);
    m_DragHook = nullptr;
}

}  // namespace Panelkit
