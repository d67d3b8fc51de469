#pragma once
#include <cstdint>

#include "Game/Hero/CharacterHandling.h"
#include "Game/Hero/CharacterMotion.h"
#include "Game/Hero/CharacterMotionContext.h"
#include "Game/Hero/CharacterMotionState.h"
#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/LaneChangeState.h"
#include "Game/Track/SplineTracker.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class LaneChangeState;

// The lane change a steer starts.
class SwipeLaneChangeState : public LaneChangeState {
    SR_CLASS(SwipeLaneChangeState, LaneChangeState);

public:
    static constexpr float kExponent = 3.f;
    SwipeLaneChangeState() = default;
    SwipeLaneChangeState(SplineTrackerState target, const sr::Ref<SplineTracker>& tracker, const ObjectRef& hero,
                         int32_t direction, float duration);
    static StateRef TryCreate(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                              int32_t direction, const ObjectRef& hero, float duration);

    void Enter() override;
    StateRef OnSteerGesture(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                            int32_t direction, const ObjectRef& hero, float duration) override;
    StateRef OnSideHit(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                       int32_t side, const ObjectRef& hero, float duration) override;
    StateRef OnJumpGesture(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero,
                           const sr::Ref<CharacterHandling>& handling, float value) override;
    StateRef OnRollGesture(const ObjectRef& hero, const sr::Ref<CharacterMotion>& motion,
                           const sr::Ref<CharacterHandling>& handling) override;
    StateRef OnBoostPadHit(const ObjectRef& hero, const sr::Ref<CharacterHandling>& handling) override;
    void Finished(const CharacterMotionContext& context, bool overGap) override;

    SR_NONSERIALIZED_FIELD(ObjectRef, HeroObject);

protected:
    // A late steer's successor: the kind of lane change that follows.
    virtual StateRef LateSteer(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                               int32_t direction, const ObjectRef& hero, float duration);
};

}  // namespace Game
