#pragma once
#include <cstdint>

#include "Game/Hero/CharacterHandling.h"
#include "Game/Hero/CharacterMotion.h"
#include "Game/Hero/CharacterMotionContext.h"
#include "Game/Hero/CharacterMotionState.h"
#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/MotionStates.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/LaneChangeState.h"
#include "Game/Rings/Trails/TrailServices.h"
#include "Game/Track/SplineTracker.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class LaneChangeState;

class DropState : public CharacterMotionState {
    SR_CLASS(DropState, CharacterMotionState);

public:
    DropState() = default;
    DropState(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero, const sr::Ref<LaneChangeState>& carrier,
              const StateRef& next, float height);
    TransformPose GetPose(CharacterMotionContext context) override;
    bool RunsWithoutSpline() override { return true; }
    StateRef OnSteerGesture(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                            int32_t direction, const ObjectRef& hero, float duration) override;
    StateRef OnBoostPadHit(const ObjectRef& hero, const sr::Ref<CharacterHandling>& handling) override;
    StateRef OnForcedRollStart() override;
    // The state the landing asks for: what a gesture in the drop queued, or
    // the landing's roll.
    virtual StateRef AfterLanding();

    SR_NONSERIALIZED_FIELD(sr::Ref<CharacterMotion>, Motion);
    SR_NONSERIALIZED_FIELD(ObjectRef, HeroObject);
    SR_NONSERIALIZED_FIELD(float, Height) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<LaneChangeState>, Carrier);

private:
    MotionStateFactory next;
};

}  // namespace Game
