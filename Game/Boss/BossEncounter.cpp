#include "Game/Boss/BossEncounter.h"

#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Track/TrackPiece.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

namespace BossEncounterQueries {

// The hero's running speed and run distance as the encounter counts them
// (held at the top of the boss's spring he counts his hover speed), 0
// without his tracker.
float HeroRunSpeed() {
    const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    return hero != nullptr ? hero->get_EncounterSpeed() : 0.f;
}
float HeroRunDistance() {
    const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    return hero != nullptr ? hero->get_EncounterDistance() : 0.f;
}
// The time of a curve's last key, 0 without keys.
float LastKeyTime(const sr::Ref<OrvanEngine::AnimationCurve>& curve) {
    return curve != nullptr && curve->get_length() > 0 ? (*curve->get_keys())[curve->get_length() - 1].get_time() : 0.f;
}
int32_t HeroLane() {
    const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    return hero != nullptr ? hero->GetLane() : 1;
}
// The lane's spline of the piece under the tracker's spline (that spline
// itself when it belongs to no piece).
sr::Ref<Spline> LaneSplineUnder(const sr::Ref<SplineTracker>& tracker, int32_t lane) {
    const sr::Ref<Spline> spline = tracker->get_Spline();
    const sr::Ref<TrackPiece> piece = spline != nullptr ? spline->get_Piece() : nullptr;
    return piece != nullptr ? piece->GetLane(lane) : spline;
}

}  // namespace BossEncounterQueries

}  // namespace Game
