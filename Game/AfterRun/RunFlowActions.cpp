#include "Game/AfterRun/RunFlowActions.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Map/MapButtonLock.h"
#include "Game/Map/MapNames.h"
#include "Game/Map/MapStripManager.h"
#include "Game/Boosts/BoostLoadoutPanel.h"
#include "Game/Panels/PanelNames.h"
#include "Game/Panels/PanelServices.h"
#include "Game/Menus/MenuActions.h"
#include "Game/Online/Tournaments/TournamentManager.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Menus/Prompts/PromptServices.h"
#include "Game/Save/SaveData.h"
#include "Game/Framework/Names.h"
#include "Game/Online/Social/SocialLocalUser.h"
#include "ScriptAPI/Debug.h"

namespace Game {

using OrvanEngine::SendMessageOptions;

void RunFlowActions::ShowMap() {
    const auto chosen = Loadout::GetSecondarySlots();
    for (int32_t slot = 0; slot < Loadout::kSlots; ++slot)
        if ((*chosen)[slot] > 0 && !BoostLoadoutPanel::IsSlotFilled(slot))
            BoostLoadoutPanel::RestoreSlot(slot, BoostLoadoutPanel::IsSlotPaid(slot), (*chosen)[slot]);
    MapButtonLock::ShowButtonE();
    EventBus::Send<Events::MapDisplayOpened>();
    const sr::Ref<MapStripManager> strip = MapStripManager::get_Instance();
    if (mapTexture != nullptr && strip != nullptr) mapTexture->set_mainTexture(strip->mapTexture);
}

void RunFlowActions::LeaveMap() { EventBus::Send<Events::MapHidden>(); }

void RunFlowActions::LeaveRun() {
    if (const auto tournament = TournamentManager::get_Instance(); tournament != nullptr) tournament->ResetState();
    const sr::Ref<MenuActions> actions = MenuActions::get_Instance();
    if (actions == nullptr) return;
    const bool halted = GameFlowManager::get_CurrentState() == GameFlowState::Paused;
    actions->SendMessage(sr::Str(halted ? PanelNames::PausedLeave : PanelNames::RunLeave),
                         sr::Ref<System::Object>(get_gameObject()), SendMessageOptions::NoReceiverRequired);
}

bool LinkOpener::Open(int32_t code) {
    if (code != kPrivacyPage) {
        OrvanEngine::Debug::LogWarning(sr::Str("LinkOpener.Open: no page for the code " + std::to_string(code)));
        return false;
    }
    AnalyticsManager::LogScreenVisit(kPrivacyScreen);
    AnalyticsManager::LogEventWithValue(sr::Str(Names::LinkOpenedEvent), System::Int32::ToString(code));
    LegalLinks::OpenPrivacyPage();
    return true;
}

void GameDataActions::SaveNow() {
    EventBus::Send<Events::GameDataReset>();
    // A save put off until its moment (the run's checkpoint, the hero's
    // state change, the session's sync) is written now; with none waiting
    // the file already holds what the game keeps.
    if (SaveData::get_PendingMode() != SaveData::NoPendingSave) SaveData::Save(0);
    EventBus::Send<Events::GameDataActionDone>();
    if (SocialLocalUser::get_Current() != nullptr) AnalyticsManager::LogProfile();
}

}  // namespace Game
