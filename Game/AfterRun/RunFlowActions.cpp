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

}  // namespace Game
