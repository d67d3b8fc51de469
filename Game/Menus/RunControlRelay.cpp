#include "Game/Menus/RunControlRelay.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Menus/MenuNames.h"
#include "Platform/ScriptRuntime/Box.h"

namespace Game {

void RunControlRelay::PauseRun() {
    GameFlowManager::SetState(GameFlowState::Paused);
    EventBus::Send<Events::PauseButtonPressed>();
}

void RunControlRelay::SendSpawnerFlag(bool value) { EventBus::Send<Events::SpawnerFlagChanged>(value); }

}  // namespace Game
