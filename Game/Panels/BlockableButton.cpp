#include "Game/Panels/BlockableButton.h"

#include "Kits/Panelkit/UIWidget.h"

namespace Game {

void BlockableButton::Awake() {
    if (label == nullptr) return;
    normalColour = label->get_color();
    normalEffectColour = label->get_effectColor();
}

void BlockableButton::Update() {
    if (blocked == appliedBlocked) return;
    appliedBlocked = blocked;
    if (normalLook != nullptr && blockedLook != nullptr) {
        normalLook->GetComponent<Panelkit::UIWidget>()->set_alpha(blocked ? 0.f : 1.f);
        blockedLook->GetComponent<Panelkit::UIWidget>()->set_alpha(blocked ? 1.f : 0.f);
    }
    if (label != nullptr) {
        label->set_color(blocked ? dimmedColour : normalColour);
        label->set_effectColor(blocked ? dimmedEffectColour : normalEffectColour);
    }
}

}  // namespace Game
