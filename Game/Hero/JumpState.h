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
#include "Game/Track/Track.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class LaneChangeState;

class JumpState : public CharacterMotionState {
    SR_CLASS(JumpState, CharacterMotionState);

public:
    JumpState() = default;
    JumpState(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero, float value);
    void Enter() override;
    void Exit() override;
    TransformPose GetPose(CharacterMotionContext context) override;
    bool AllowsSplineSwitch() override { return true; }
    bool RunsWithoutSpline() override { return true; }
    StateRef OnTapGesture(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero,
                          const sr::Ref<CharacterHandling>& handling, OrvanEngine::Vector2 point) override;
    StateRef OnSteerGesture(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                            int32_t direction, const ObjectRef& hero, float duration) override;
    StateRef OnBoostPadHit(const ObjectRef& hero, const sr::Ref<CharacterHandling>& handling) override;
    StateRef OnRollGesture(const ObjectRef& hero, const sr::Ref<CharacterMotion>& motion,
                           const sr::Ref<CharacterHandling>& handling) override;
    StateRef OnForcedRollStart() override;
    // The launch, from a drop unless an effect keeps the hero up.
    StateRef OnSpringHit(const sr::Ref<CharacterPathController>& path, const sr::Ref<CharacterHandling>& handling,
                         const sr::Ref<CharacterMotion>& motion, int32_t kind, int32_t valueA, int32_t valueB) override;
    // A forced roll's end only closes the jump's lock request.
    void OnForcedRollEnd(const sr::Ref<CharacterMotionStateMachine>&) override { Exit(); }
    StateRef StartDrop(const StateRef& next);
    void SetHoldApex(bool hold) { HoldApex = hold; }
    bool get_HasNext() const { return static_cast<bool>(next); }

    SR_NONSERIALIZED_FIELD(ObjectRef, HeroObject);
    SR_NONSERIALIZED_FIELD(float, Height) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<Track>, Targeting);
    SR_NONSERIALIZED_FIELD(sr::Ref<LaneChangeState>, Carrier);
    SR_NONSERIALIZED_FIELD(sr::Ref<CharacterMotion>, Motion);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, LastBasePosition);
    SR_NONSERIALIZED_FIELD(bool, HoldApex) = false;

private:
    SR_METHOD(OnPlayerRestored);
    void OnPlayerRestored() {}
    void EndTargeting();
    MotionStateFactory next;
};

}  // namespace Game
