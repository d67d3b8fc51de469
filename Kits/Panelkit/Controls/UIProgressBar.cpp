#include "Kits/Panelkit/Controls/UIProgressBar.h"

#include <cmath>

#include "Kits/Panelkit/UISprite.h"

namespace Panelkit {

namespace {

float Clamp01(float amount) {
    if (!(amount > 0.f)) return 0.f;  // NaN too
    return amount < 1.f ? amount : 1.f;
}

}  // namespace

void UIProgressBar::set_value(float amount) {
    value = Clamp01(amount);
    ForceUpdate();
}

void UIProgressBar::set_foregroundWidget(const sr::Ref<UIWidget>& widget) {
    if (widget.get() == foregroundWidget.get()) return;
    foregroundWidget = widget;
    fullWidth = -1;
    ForceUpdate();
}

void UIProgressBar::ForceUpdate() {
    value = Clamp01(value);
    if (foregroundWidget == nullptr) return;
    sr::Ref<UISprite> sprite = OrvanEngine::Object::As<UISprite>(foregroundWidget);
    if (sprite != nullptr && sprite->get_type() == UISprite::kFilled) {
        sprite->set_fillAmount(value);
        return;
    }
    if (fullWidth < 0) fullWidth = foregroundWidget->get_width();
    foregroundWidget->set_width(int32_t(std::lround(float(fullWidth) * value)));
}

void UIProgressBar::Start() { ForceUpdate(); }

}  // namespace Panelkit
