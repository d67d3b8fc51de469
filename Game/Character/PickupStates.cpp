#include "Game/Character/PickupStates.h"

#include "ScriptAPI/Time.h"

namespace Game {

void MagnetState::Update() { timer.Step(OrvanEngine::Time::get_deltaTime()); }

void ShieldState::Update() { timer.Step(OrvanEngine::Time::get_deltaTime()); }

void MagnetState::Grant(int32_t level) {
    odds.Lower();
    if (get_Instance() != nullptr) get_Instance()->timer.Begin(PickupOdds::SecondsAtLevel(level));
}

void ShieldState::Grant(int32_t level) {
    odds.Lower();
    if (get_Instance() != nullptr) get_Instance()->timer.Begin(PickupOdds::SecondsAtLevel(level));
}

}  // namespace Game
