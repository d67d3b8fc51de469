#include "Kits/Panelkit/UIWidget.h"

#include <algorithm>
#include <cmath>

#include "Kits/Panelkit/UIPanel.h"
#include "ScriptAPI/GameObject.h"

namespace Panelkit {

using OrvanEngine::Color;

void UIWidget::set_color(Color value) {
    // Compared and kept exactly: a caller reads back what it set.
    if (value.r == color.r && value.g == color.g && value.b == color.b && value.a == color.a) return;
    color = value;
    MarkAsChanged();
}

void UIWidget::set_alpha(float value) {
    Change(color.a, value);
}

void UIWidget::set_depth(int32_t value) {
    Change(depth, value);
}

void UIWidget::set_width(int32_t value) {
    value = std::max(value, 0);
    Change(width, value);
}

void UIWidget::set_height(int32_t value) {
    value = std::max(value, 0);
    Change(height, value);
}

void UIWidget::set_pivot(int32_t value) {
    if (value < 0 || value > 8 || value == pivot) return;
    pivot = value;
    MarkAsChanged();
}

OrvanEngine::Vector2 UIWidget::get_pivotOffset() const {
    const int32_t p = std::clamp(pivot, 0, 8);
    return OrvanEngine::Vector2(float(p % 3) * 0.5f, 1.f - float(p / 3) * 0.5f);
}

OrvanEngine::Vector4 UIWidget::get_drawingDimensions() const {
    const OrvanEngine::Vector2 offset = get_pivotOffset();
    const float x0 = -offset.x * float(width), y0 = -offset.y * float(height);
    return OrvanEngine::Vector4(x0, y0, x0 + float(width), y0 + float(height));
}

bool UIWidget::get_isAnchored() const {
    for (const sr::Ref<AnchorPoint>* a : {&leftAnchor, &rightAnchor, &bottomAnchor, &topAnchor})
        if (a->get() != nullptr && (*a)->target != nullptr) return true;
    return false;
}

OrvanEngine::Vector4 UIWidget::GetRectInParent() {
    const OrvanEngine::Vector3 p = get_transform()->get_localPosition();
    const OrvanEngine::Vector4 d = get_drawingDimensions();
    return OrvanEngine::Vector4(p.x + d.x, p.y + d.y, p.x + d.z, p.y + d.w);
}

OrvanEngine::Vector4 UIWidget::TargetRect(const sr::Ref<OrvanEngine::Transform>& target) {
    sr::Ref<OrvanEngine::Transform> parent = get_transform()->get_parent();
    auto toParent = [&](OrvanEngine::Vector3 world) {
        return parent != nullptr ? parent->InverseTransformPoint(world) : world;
    };
    if (sr::Ref<UIWidget> widget = target->get_gameObject()->GetComponent<UIWidget>(); widget != nullptr) {
        const OrvanEngine::Vector4 d = widget->get_drawingDimensions();
        const OrvanEngine::Vector3 a = toParent(target->TransformPoint(OrvanEngine::Vector3(d.x, d.y, 0.f)));
        const OrvanEngine::Vector3 b = toParent(target->TransformPoint(OrvanEngine::Vector3(d.z, d.w, 0.f)));
        return OrvanEngine::Vector4(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    }
    const OrvanEngine::Vector3 p = toParent(target->get_position());
    return OrvanEngine::Vector4(p.x, p.y, p.x, p.y);
}

void UIWidget::SetAnchor(const sr::Ref<OrvanEngine::Transform>& target) {
    if (target == nullptr) {
        ResetAnchors();
        return;
    }
    const OrvanEngine::Vector4 t = TargetRect(target), r = GetRectInParent();
    get_leftAnchor()->Set(target, 0.f, int32_t(std::lround(r.x - t.x)));
    get_rightAnchor()->Set(target, 1.f, int32_t(std::lround(r.z - t.z)));
    get_bottomAnchor()->Set(target, 0.f, int32_t(std::lround(r.y - t.y)));
    get_topAnchor()->Set(target, 1.f, int32_t(std::lround(r.w - t.w)));
}

void UIWidget::ResetAnchors() {
    for (sr::Ref<AnchorPoint>* a : {&leftAnchor, &rightAnchor, &bottomAnchor, &topAnchor})
        if (a->get() != nullptr) (*a)->target = nullptr;
}

void UIWidget::UpdateAnchors() {
    if (!get_isAnchored()) return;
    OrvanEngine::Vector4 r = GetRectInParent();
    // Each anchored edge moves to its target; a free edge stays.
    auto edge = [&](const sr::Ref<AnchorPoint>& a, bool horizontal, float& value) {
        if (a.get() == nullptr || a->target == nullptr) return;
        const OrvanEngine::Vector4 t = TargetRect(a->target);
        const float lo = horizontal ? t.x : t.y, hi = horizontal ? t.z : t.w;
        value = lo + (hi - lo) * a->relative + float(a->absolute);
    };
    edge(leftAnchor, true, r.x);
    edge(rightAnchor, true, r.z);
    edge(bottomAnchor, false, r.y);
    edge(topAnchor, false, r.w);
    set_width(int32_t(std::lround(r.z - r.x)));
    set_height(int32_t(std::lround(r.w - r.y)));
    // The pivot lands where it belongs in the new rectangle (sizes rounded).
    const OrvanEngine::Vector2 offset = get_pivotOffset();
    OrvanEngine::Vector3 p = get_transform()->get_localPosition();
    p.x = r.x + offset.x * float(width);
    p.y = r.y + offset.y * float(height);
    get_transform()->set_localPosition(p);
}

void UIWidget::MarkAsChanged() {
    DirtyPanel();
    if (onChange) onChange->Invoke();
}

bool UIWidget::WidgetStateChanged() const {
    const WidgetState& d = m_Drawn;
    return !(d.color.r == color.r && d.color.g == color.g && d.color.b == color.b && d.color.a == color.a) ||
           d.pivot != pivot || d.depth != depth || d.width != width || d.height != height;
}

void UIWidget::KeepWidgetState() { m_Drawn = WidgetState{color, pivot, depth, width, height}; }

void UIWidget::MakePixelPerfect() {}

sr::Ref<OrvanEngine::Material> UIWidget::get_material() { return nullptr; }

sr::Ref<OrvanEngine::Texture> UIWidget::get_mainTexture() { return nullptr; }

void UIWidget::OnFill(UIGeometry&) {}

sr::Ref<UIPanel> UIWidget::get_panel() { return get_gameObject()->GetComponentInParent<UIPanel>(); }

// Showing or hiding a widget changes its panel's meshes, not the widget.
void UIWidget::DirtyPanel() {
    if (sr::Ref<UIPanel> owner = get_panel(); owner != nullptr) owner->MarkWidgetChanged(this);
}

namespace {
uint64_t s_TreeVersion = 0;
}  // namespace

uint64_t UIWidget::TreeVersion() { return s_TreeVersion; }

void UIWidget::TreeChanged() { ++s_TreeVersion; }

void UIWidget::OnEnable() {
    TreeChanged();
    DirtyPanel();
}

void UIWidget::OnDisable() {
    TreeChanged();
    DirtyPanel();
}

void UIWidget::OnTransformParentChanged() { TreeChanged(); }

}  // namespace Panelkit
