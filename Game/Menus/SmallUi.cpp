#include "Game/Menus/SmallUi.h"

#include "Game/Boosts/Loadout.h"
#include "Game/HUD/RivalTracker.h"
#include "Game/Framework/Names.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Platform/ScriptRuntime/Box.h"

namespace Game {

// --- HighlightToggle -------------------------------------------------------------

void HighlightToggle::SetHighlighted(bool on) {
    if (highlight != nullptr) highlight->SetActive(on);
    if (offsetTarget == nullptr) return;
    offsetTarget->set_localPosition(on ? OrvanEngine::Vector3() : restOffset);
    if (panel == nullptr || !panel->get_enabled() || panel->panelObject == nullptr) return;
    const sr::Ref<System::String> message = sr::Str(Names::TriggerMessage);
    for (int n = 0; n < 2; ++n) panel->panelObject->SendMessage(message, nullptr, OrvanEngine::SendMessageOptions::RequireReceiver);
}

// --- The social state and the loadout label --------------------------------------

bool SocialAvailability::IsAvailable() {
    if (!FeatureRestrictions::IsFeatureBlocked(1)) return true;
    if (FeatureRestrictions::IsFeatureBlocked(7)) return false;
    return RivalTracker::LocalUserAuthenticated();
}

void SocialStateMirror::Update() {
    const bool available = SocialAvailability::IsAvailable();
    if (available == lastState) return;
    lastState = available;
    if (target != nullptr) target->SetActive(available);
}

void LoadoutValueLabel::Refresh() {
    if (label == nullptr) return;
    const sr::Ref<LocalizedLabel> localized = label->get_gameObject()->GetComponent<LocalizedLabel>();
    if (localized == nullptr) return;
    const sr::Ref<System::String> format = localized->GetText();
    if (format.get() == nullptr) return;
    label->set_text(System::String::Format(format, sr::Box(Loadout::GetRow15Value())));
}

}  // namespace Game
