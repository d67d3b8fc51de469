#include "Game/Panels/WidgetRow.h"

#include <algorithm>

#include "Game/Panels/LayoutParts.h"

namespace Game {

using LayoutParts::SetLocalX;

using Panelkit::UIWidget;

namespace {

bool Shown(const sr::Ref<UIWidget>& widget) {
    return widget != nullptr && widget->get_gameObject()->get_activeSelf() && widget->get_enabled();
}

}  // namespace

void WidgetRow::Start() {
    if (rowWidget == nullptr) rowWidget = GetComponent<UIWidget>();
    if (rowWidget == nullptr) return;
    if (rowWidget->get_pivot() != kPivotLeft) rowWidget->set_pivot(kPivotLeft);
    if (widgets == nullptr) return;
    const auto changed = UIWidget::ChangeCallback::FromMethod(sr::Ref<WidgetRow>(this), &WidgetRow::Reposition);
    for (int32_t i = 0; i < widgets->get_Count(); ++i) {
        const sr::Ref<UIWidget>& widget = (*widgets)[i];
        if (widget == nullptr) continue;
        widget->set_pivot(kPivotLeft);
        widget->onChange = changed;
        if (widget->get_isAnchored()) widget->ResetAnchors();
    }
    Reposition();
}

void WidgetRow::Reposition() {
    if (rowWidget == nullptr || widgets == nullptr) return;
    int32_t width = spacing * (widgets->get_Count() - 1);
    int32_t height = 0;
    for (int32_t i = 0; i < widgets->get_Count(); ++i) {
        const sr::Ref<UIWidget>& widget = (*widgets)[i];
        if (widget == nullptr) continue;
        if (Shown(widget)) width += widget->get_width();
        height = std::max(height, widget->get_height());
    }
    rowWidget->set_width(width);
    rowWidget->set_height(height);
    int32_t x = 0;
    for (int32_t i = 0; i < widgets->get_Count(); ++i) {
        const sr::Ref<UIWidget>& widget = (*widgets)[i];
        if (!Shown(widget)) continue;
        SetLocalX(widget->get_transform(), float(x));
        x += widget->get_width() + spacing;
    }
    SetLocalX(get_transform(), -0.5f * float(width));
}

}  // namespace Game
