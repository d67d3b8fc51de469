#include "Game/Character/CharacterServices.h"

#include "Game/Character/PlayerCharacter.h"

namespace Game {

SplineTrackerState CharacterPathController::GetAdjacentLane(const sr::Ref<Spline>&, const TransformPose&, bool) {
    return SplineTrackerState();
}

int32_t CharacterPathController::GetLaneIndex(const sr::Ref<Spline>&) { return 1; }

void CharacterHandling::Start() { PlayerCharacter::FindCharacter(); }

sr::Ref<Spline> CharacterSplineTracker::get_CurrentSpline() {
    if (!get_enabled() || tracker == nullptr) return nullptr;
    return tracker->get_Spline();
}

float CharacterSplineTracker::get_TrackerSpeed() {
    if (!get_enabled() || tracker == nullptr) return 0;
    return tracker->get_Speed();
}

}  // namespace Game
