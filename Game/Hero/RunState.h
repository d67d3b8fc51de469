#pragma once
#include <cstdint>

#include "Game/Hero/CharacterHandling.h"
#include "Game/Hero/CharacterMotion.h"
#include "Game/Hero/CharacterMotionContext.h"
#include "Game/Hero/CharacterMotionState.h"
#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Rings/Trails/TrailServices.h"
#include "Game/Track/SplineTracker.h"
#include "Game/Track/Track.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class RunState : public CharacterMotionState {
    SR_CLASS(RunState, CharacterMotionState);

public:
    RunState();
    int32_t PopOnPush(const sr::Ref<CharacterMotionStateMachine>&, const StateRef&) override { return 0; }
    void Enter() override;
    void Exit() override;
    void Update() override;
    TransformPose GetPose(CharacterMotionContext context) override;
    bool AllowsSplineSwitch() override { return true; }
    StateRef OnTapGesture(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero,
                          const sr::Ref<CharacterHandling>& handling, OrvanEngine::Vector2 point) override;
    StateRef OnSteerGesture(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                            int32_t direction, const ObjectRef& hero, float duration) override;
    StateRef OnBoostPadHit(const ObjectRef& hero, const sr::Ref<CharacterHandling>& handling) override;
    StateRef OnRollGesture(const ObjectRef& hero, const sr::Ref<CharacterMotion>& motion,
                           const sr::Ref<CharacterHandling>& handling) override;
    StateRef OnJumpGesture(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero,
                           const sr::Ref<CharacterHandling>& handling, float value) override;

    // The running loop's parameter for a speed and its target: 0 for
    // characters 12 to 14, and for default characters 1, 4 and 7 above 95 %.
    static float RunLoopParameter(float speed, float targetSpeed);
    // A tap on a locked target starts a jump at it (the run and the boost).
    static StateRef TapTarget(const sr::Ref<Track>& track, const sr::Ref<CharacterMotion>& motion,
                              const ObjectRef& hero, OrvanEngine::Vector2 point);

    StateRef OnZoneEnter() override;

    SR_NONSERIALIZED_FIELD(bool, effectActionActive) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<Track>, track);
};

}  // namespace Game
