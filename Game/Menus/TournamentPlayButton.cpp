#include "Game/Menus/TournamentPlayButton.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Menus/MenuActions.h"
#include "Game/Menus/MenuButtons.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Online/Tournaments/TournamentManager.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Store/StoreOfferPrompt.h"
#include "ScriptAPI/SendMessageOptions.h"

namespace Game {

using OrvanEngine::GameObject;
using OrvanEngine::SendMessageOptions;

void TournamentPlayButton::Start() {
    const sr::Ref<System::Object> self(this);
    for (EventId event : {Events::ProgressChanged, Events::RunEnded, Events::TournamentMatchReady,
                          Events::TournamentStatusChanged})
        EventBus::Listen(event, self);
}

void TournamentPlayButton::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void TournamentPlayButton::RefreshIfActive() {
    if (get_gameObject()->get_activeInHierarchy()) Refresh();
}

void TournamentPlayButton::SendToActions(const sr::Ref<System::String>& method) {
    SingletonMessageButton::SendTo(SingletonMessageButton::SingletonObject<MenuActions>(), method, get_gameObject());
}

void TournamentPlayButton::OnClick() {
    const sr::Ref<TournamentManager> manager = TournamentManager::get_Instance();
    if (TournamentService::IsSupported() && manager != nullptr && manager->get_IsResultSubmitted()) {
        const sr::Ref<GameObject> target = StoreOfferPrompt::get_HasOffer() ? AlternateTarget : DefaultTarget;
        if (target != nullptr) target->SendMessage(sr::Str(MenuNames::Trigger), SendMessageOptions::RequireReceiver);
        return;
    }
    SendToActions(NormalMethod);
}

void TournamentPlayButton::Refresh() {
    const sr::Ref<TournamentManager> manager = TournamentManager::get_Instance();
    if (!TournamentService::IsSupported() || manager == nullptr || !Enabled) return;
    if (manager->get_IsResultSubmitted()) {
        manager->Launch();  // back into the service's interface
    } else if (manager->get_IsInTournamentRun()) {
        if (GameFlowManager::get_CurrentState() == GameFlowState::Paused && manager->get_IsMatchReady()) {
            manager->BeginMatchRun();
            SendToActions(TournamentMethod);
        }
    }
    // Outside a tournament a refresh plays nothing: the normal method is the
    // press's own action (on the home screen it starts a run), and a progress
    // change or a run's end is no press.
}

int32_t TournamentPlayButton::get_PlayPressCount() {
    return SaveData::get_Root()->GetInt(sr::Str(SaveKeys::PlayPressCountKey), 0);
}

void TournamentPlayButton::AddPlayPress() { SaveData::SetInt(sr::Str(SaveKeys::PlayPressCountKey), get_PlayPressCount() + 1); }

}  // namespace Game
