#include "Game/HUD/HudToggle.h"

#include "Game/Online/RewardedOfferPopup.h"
#include "Game/Progress/RunStats.h"
#include "Kits/Panelkit/UIWidget.h"

namespace Game {

void HudToggle::Awake() {
    shown = startShown;
    if (!playOnly) Apply();
}

void HudToggle::OnHudToggle() {
    if (playOnly) {
        if (const auto animation = GetComponentInChildren<OrvanEngine::Animation>(); animation != nullptr) {
            animation->Rewind();
            animation->Play();
        }
        return;
    }
    shown = !shown;
    Apply();
}

void HudToggle::Apply() {
    if (content != nullptr) {
        content->SetActive(shown);
        return;
    }
    const auto widgets = GetComponentsInChildren<Panelkit::UIWidget>(true);
    for (int32_t i = 0; widgets.get() != nullptr && i < widgets->Length(); ++i) (*widgets)[i]->set_enabled(shown);
}

void DoubledRingsSign::Apply() {
    if (target == nullptr) return;
    const bool doubled = RunStats::doublerOfferGranted || RewardedOfferPopup::RewardPending;
    if (target->get_activeSelf() != doubled) target->SetActive(doubled);
}

}  // namespace Game
