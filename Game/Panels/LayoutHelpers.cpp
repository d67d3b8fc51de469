#include "Game/Panels/LayoutHelpers.h"

#include "Game/Panels/PanelText.h"
#include "Game/Online/Tournaments/TournamentManager.h"

namespace Game {

void FitRowWithTournament::LayoutExtras() {
    const bool offered = TournamentManager::CanOfferTournament(false) && !TournamentManager::IsTournamentRunNow();
    if (buttons != nullptr && buttons->Length() > kTournamentButton && (*buttons)[kTournamentButton] != nullptr)
        (*buttons)[kTournamentButton]->SetActive(offered);
    if (modeLabel != nullptr) modeLabel->set_text(PanelText::Get(sr::Str(offered ? TournamentModeKey : NormalModeKey)));
}

}  // namespace Game
