#include "Game/Menus/PanelVisibilityFilter.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Menus/PanelNavigator.h"
#include "Game/Online/Tournaments/TournamentManager.h"
#include "Game/Online/Tournaments/TournamentService.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Store/Store.h"

namespace Game {

void PanelVisibilityFilter::Start() {
    Toggle = GetComponent<AnimatedToggle>();
    EventBus::Listen<Events::PanelShown>(sr::Ref<System::Object>(this));
}

void PanelVisibilityFilter::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void PanelVisibilityFilter::Update() {
    if (Source == nullptr || Toggle == nullptr) return;
    const bool busy = Source->get_IsBusy();
    if (!busy && Hidden) {
        Toggle->Show();
        Hidden = false;
    } else if (busy && !Hidden) {
        Toggle->Hide();
        Hidden = true;
    }
}

void PanelVisibilityFilter::OnPanelShown(sr::Ref<System::Object>) {
    bool visible = true;
    if (PanelKeys.get() != nullptr) {
        const auto current = PanelNavigator::get_LastShownKey();
        for (const StringRef& key : *PanelKeys)
            if (key != nullptr && current != nullptr && key->Equals(current.get())) visible = false;
    }
    if (TargetA != nullptr) TargetA->SetActive(visible);
    if (TargetB != nullptr) TargetB->SetActive(visible);
}

}  // namespace Game
