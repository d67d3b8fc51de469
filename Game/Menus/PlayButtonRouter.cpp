#include "Game/Menus/PlayButtonRouter.h"

#include "Game/Framework/GameFlowManager.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Menus/MenuPanelServices.h"
#include "Game/Menus/PanelNavigator.h"
#include "Game/Online/Tournaments/TournamentManager.h"
#include "Game/Online/Tournaments/TournamentService.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Settings/GameSettings.h"
#include "ScriptAPI/SendMessageOptions.h"

namespace Game {

using OrvanEngine::GameObject;

bool PlayButtonRouter::EntryPending() {
    const sr::Ref<TournamentManager> manager = TournamentManager::get_Instance();
    return TournamentService::IsSupported() && manager != nullptr && manager->get_ChallengeCount() > 0;
}

sr::Ref<GameObject> PlayButtonRouter::TournamentChoice() const {
    return GameFlowManager::get_CurrentState() == GameFlowState::Paused ? PausedTarget : PrimaryTarget;
}

sr::Ref<GameObject> PlayButtonRouter::Choose() const {
    if (TournamentManager::IsTournamentRunNow()) return TournamentTarget;
    const bool popup = PanelNavigator::get_PopupShowing();
    const sr::Ref<StageController> stage = StageController::get_Instance();
    if (stage != nullptr && stage->get_Ready() && !popup) {
        if (GameSettings::GetInt(Setting::NewPlayerRuns) == PlayerStats::GetStat(Stats::RunsPlayed)) return MatchTarget;
        return EntryPending() ? TournamentChoice() : PrimaryTarget;
    }
    if (popup) return PopupTarget;
    return EntryPending() ? TournamentChoice() : MenuTarget;
}

void PlayButtonRouter::Press() {
    LastTarget = Choose();
    Repeat();
}

void PlayButtonRouter::Repeat() {
    if (LastTarget != nullptr)
        LastTarget->SendMessage(sr::Str(MenuNames::Trigger), OrvanEngine::SendMessageOptions::NoReceiverRequired);
}

}  // namespace Game
