#include "Game/Hero/CharacterServices.h"

#include "Game/Boosts/TimedPowerupStates.h"

namespace Game {

SplineTrackerState CharacterPathController::GetAdjacentLane(const sr::Ref<Spline>&, const TransformPose&, bool) {
    return SplineTrackerState();
}

int32_t CharacterPathController::GetLaneIndex(const sr::Ref<Spline>&) { return 1; }

bool CharacterPathController::CheckRange(int32_t, int32_t, float, float) { return false; }

bool PowerupStates::get_MarkerActive() { return MarkerEventState::get_IsActive(); }
bool PowerupStates::get_TimedActive() { return TimedEffectState::get_IsActive(); }

}  // namespace Game
