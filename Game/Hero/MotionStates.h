#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "Game/Hero/CharacterHandling.h"
#include "Game/Hero/CharacterMotion.h"
#include "Game/Hero/CharacterMotionContext.h"
#include "Game/Hero/CharacterMotionState.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Rings/Trails/TrailServices.h"
#include "Game/Track/SplineTracker.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class LaneChangeState;

// A state to make later: what follows a state when it ends.
using MotionStateFactory = std::function<sr::Ref<CharacterMotionState>()>;

// Helpers shared by the states.
class MotionStates : public System::Object {
    SR_CLASS(MotionStates, System::Object);

public:
    // A powerup effect keeps the hero in the air.
    static bool EffectActive();
    // The game object of the hero's spline tracking (null without one).
    static sr::Ref<OrvanEngine::GameObject> TrackingObject();
    // Off the track: with an effect a jump is requested; without one a
    // tumble is requested, or forced over any request.
    static void FallOffTrack(const CharacterMotionContext& context, bool forceTumble);
    static void SendToHero(const sr::Ref<OrvanEngine::GameObject>& hero, std::string_view message,
                           const sr::Ref<System::Object>& value = nullptr);
    // The pose of a carried lane change, which gives way to its lane-change
    // successor (or to none) once its blend is over; false when none is carried.
    static bool RideCarrier(sr::Ref<LaneChangeState>& carrier, const CharacterMotionContext& context,
                            TransformPose& pose);
    // Steering in the air or in a roll: through the carried lane change, or
    // a new air lane change from the given position. Answers none.
    static sr::Ref<CharacterMotionState> AirSteer(sr::Ref<LaneChangeState>& carrier,
                                                  const sr::Ref<SplineTracker>& tracker,
                                                  const sr::Ref<CharacterPathController>& path, int32_t direction,
                                                  const sr::Ref<OrvanEngine::GameObject>& hero, float duration,
                                                  OrvanEngine::Vector3 from);
    // A steer in a jump or a bounce: too late in the curve it waits for the
    // landing (as the successor), else it rides a lane change shortened to
    // what is left of the curve.
    static sr::Ref<CharacterMotionState> AirLaneChange(MotionStateFactory& next, sr::Ref<LaneChangeState>& carrier,
                                                       const sr::Ref<CharacterMotion>& motion,
                                                       const sr::Ref<SplineTracker>& tracker,
                                                       const sr::Ref<CharacterPathController>& path,
                                                       int32_t direction, const sr::Ref<OrvanEngine::GameObject>& hero,
                                                       float duration, OrvanEngine::Vector3 from);
    // The ground states' answers: a roll once the last one is far enough
    // back, a jump; neither while an effect is active.
    static sr::Ref<CharacterMotionState> RollIfAllowed(const sr::Ref<OrvanEngine::GameObject>& hero,
                                                       const sr::Ref<CharacterMotion>& motion,
                                                       const sr::Ref<CharacterHandling>& handling);
    static sr::Ref<CharacterMotionState> JumpIfAllowed(const sr::Ref<CharacterMotion>& motion,
                                                       const sr::Ref<OrvanEngine::GameObject>& hero, float value);
    static constexpr float kNoSpeedLimit = 9999999.f;
};

}  // namespace Game
