#include "Game/Character/PickupStates.h"

#include "ScriptAPI/Time.h"

namespace Game {

void MagnetState::Update() { timer.Step(OrvanEngine::Time::get_deltaTime()); }

void ShieldState::Update() { timer.Step(OrvanEngine::Time::get_deltaTime()); }

}  // namespace Game
