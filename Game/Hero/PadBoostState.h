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

class PadBoostState : public CharacterMotionState {
    SR_CLASS(PadBoostState, CharacterMotionState);

public:
    PadBoostState() = default;
    PadBoostState(const ObjectRef& hero, const sr::Ref<CharacterHandling>& handling);
    void Enter() override;
    void Exit() override;
    TransformPose GetPose(CharacterMotionContext context) override;
    bool AllowsSplineSwitch() override { return true; }
    StateRef OnTapGesture(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero,
                          const sr::Ref<CharacterHandling>& handling, OrvanEngine::Vector2 point) override;
    StateRef OnSteerGesture(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                            int32_t direction, const ObjectRef& hero, float duration) override;
    StateRef OnRollGesture(const ObjectRef& hero, const sr::Ref<CharacterMotion>& motion,
                           const sr::Ref<CharacterHandling>& handling) override;
    StateRef OnJumpGesture(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero,
                           const sr::Ref<CharacterHandling>& handling, float value) override;

    SR_NONSERIALIZED_FIELD(float, timeLeft) = 0;
    SR_NONSERIALIZED_FIELD(ObjectRef, heroObject);
    SR_NONSERIALIZED_FIELD(sr::Ref<Track>, track);
};

}  // namespace Game
