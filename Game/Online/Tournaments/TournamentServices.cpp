#include "Game/Online/Tournaments/TournamentServices.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Menus/PanelNavigator.h"
#include "Game/Online/Tournaments/TournamentManager.h"

namespace Game {

}  // namespace Game
