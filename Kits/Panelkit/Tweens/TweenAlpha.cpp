#include "Kits/Panelkit/Tweens/TweenAlpha.h"

#include "Kits/Panelkit/UIPanel.h"
#include "Kits/Panelkit/UIWidget.h"
#include "ScriptAPI/GameObject.h"

namespace Panelkit {

void TweenAlpha::OnUpdate(float value, bool) {
    const float alpha = Mix(from, to, value);
    if (sr::Ref<UIWidget> widget = get_gameObject()->GetComponent<UIWidget>(); widget != nullptr)
        widget->set_alpha(alpha);
    else if (sr::Ref<UIPanel> panel = get_gameObject()->GetComponent<UIPanel>(); panel != nullptr)
        panel->set_alpha(alpha);
}

}  // namespace Panelkit
