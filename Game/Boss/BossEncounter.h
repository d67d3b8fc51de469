#pragma once
// The tutorial's boss: one object whose components cooperate. The director
// switches the phase components by the kind of each new sequencer step and
// says whether the boss shows; the motion keeps the boss on its own tracker
// beside the hero and eases it towards the phases' targets; the animator
// keeps the shot schedule, speeding clips up so each shot lands on time;
// the visuals show and hide the boss and flash its lane lights.
#include <cstdint>

#include "Game/Track/SplineTracker.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AnimationClip.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class Spline;
class SplineTracker;

// The shot schedule's arithmetic: a clip that must end at a shot plays at
// its length over the time left, never slower than 1; a recovery that
// needs more than the catch-up speed is skipped.
struct ShotTiming {
    static float LeadSpeed(float lead, float remaining) {
        return remaining > 0 ? (lead / remaining > 1.f ? lead / remaining : 1.f) : 1.f;
    }
    // How long to wait before a clip of the lead length so that it ends on time.
    static float WaitBefore(float lead, float remaining) { return remaining - lead > 0 ? remaining - lead : 0.f; }
    static bool SkipsRecovery(float shotAndRecovery, float gap, float maxCatchUpSpeed) {
        return gap <= 0 || shotAndRecovery / gap > maxCatchUpSpeed;
    }
};

// What the encounter's phases read of the hero and of their curves and
// lanes.
namespace BossEncounterQueries {

// The hero's running speed and run distance, 0 without his tracker.
float HeroRunSpeed();
float HeroRunDistance();
// The time of a curve's last key, 0 without keys.
float LastKeyTime(const sr::Ref<OrvanEngine::AnimationCurve>& curve);
int32_t HeroLane();
// The lane's spline of the piece under the tracker's spline (that spline
// itself when it belongs to no piece).
sr::Ref<Spline> LaneSplineUnder(const sr::Ref<SplineTracker>& tracker, int32_t lane);

}  // namespace BossEncounterQueries

}  // namespace Game
