#include "Kits/Panelkit/Controls/UIToggle.h"

namespace Panelkit {

void UIToggle::set_value(bool on) {
    if (on == value) return;
    value = on;
    Show();
    UICallback::Execute(onChange, sr::Ref<OrvanEngine::ScriptBehaviour>(this));
}

void UIToggle::Show() {
    if (activeWidget != nullptr) activeWidget->set_alpha(value ? 1.f : 0.f);
}

void UIToggle::Start() { Show(); }

void UIToggle::Trigger() {
    if (get_enabled()) set_value(!value);
}

}  // namespace Panelkit
