#include "Kits/Panelkit/UIWidget.h"

#include <algorithm>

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
    if (value == color.a) return;
    color.a = value;
    MarkAsChanged();
}

void UIWidget::set_depth(int32_t value) {
    if (value == depth) return;
    depth = value;
    MarkAsChanged();
}

void UIWidget::set_width(int32_t value) {
    value = std::max(value, 0);
    if (value == width) return;
    width = value;
    MarkAsChanged();
}

void UIWidget::set_height(int32_t value) {
    value = std::max(value, 0);
    if (value == height) return;
    height = value;
    MarkAsChanged();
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

void UIWidget::MarkAsChanged() {
    if (sr::Ref<UIPanel> owner = get_panel(); owner != nullptr) owner->SetDirty();
    if (onChange) onChange->Invoke();
}

void UIWidget::MakePixelPerfect() {}

sr::Ref<OrvanEngine::Material> UIWidget::get_material() { return nullptr; }

sr::Ref<OrvanEngine::Texture> UIWidget::get_mainTexture() { return nullptr; }

void UIWidget::OnFill(UIGeometry&) {}

sr::Ref<UIPanel> UIWidget::get_panel() { return get_gameObject()->GetComponentInParent<UIPanel>(); }

void UIWidget::OnEnable() { MarkAsChanged(); }

void UIWidget::OnDisable() {
    if (sr::Ref<UIPanel> owner = get_panel(); owner != nullptr) owner->SetDirty();
}

}  // namespace Panelkit
