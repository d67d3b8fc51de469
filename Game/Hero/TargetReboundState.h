#pragma once
#include <cstdint>

#include "Game/Hero/CharacterHandling.h"
#include "Game/Hero/CharacterMotion.h"
#include "Game/Hero/CharacterMotionContext.h"
#include "Game/Hero/CharacterMotionState.h"
#include "Game/Hero/MotionStates.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/LaneChangeState.h"
#include "Game/Rings/Trails/TrailServices.h"
#include "Game/Track/SplineTracker.h"
#include "Game/Track/Track.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class TargetReboundState : public CharacterMotionState {
    SR_CLASS(TargetReboundState, CharacterMotionState);

public:
    static constexpr float kHeightFactor = 3.f;

    TargetReboundState() = default;
    TargetReboundState(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero,
                       const sr::Ref<OrvanEngine::Component>& target);
    void Enter() override;
    TransformPose GetPose(CharacterMotionContext context) override;
    bool AllowsSplineSwitch() override { return true; }
    bool RunsWithoutSpline() override { return true; }
    StateRef OnTapGesture(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero,
                          const sr::Ref<CharacterHandling>& handling, OrvanEngine::Vector2 point) override;
    StateRef OnSteerGesture(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                            int32_t direction, const ObjectRef& hero, float duration) override;
    StateRef OnJumpGesture(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero,
                           const sr::Ref<CharacterHandling>& handling, float value) override;

    // The splines the rebound lands on: those under the parent of the
    // object holding the target (its stretch of track).
    static sr::Ref<OrvanEngine::Transform> PathHolder(const sr::Ref<OrvanEngine::Component>& target);

    SR_NONSERIALIZED_FIELD(ObjectRef, HeroObject);
    SR_NONSERIALIZED_FIELD(sr::Ref<CharacterMotion>, Motion);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Component>, Target);
    SR_NONSERIALIZED_FIELD(sr::Ref<Track>, Targeting);
    SR_NONSERIALIZED_FIELD(bool, FirstFrame) = true;
    SR_NONSERIALIZED_FIELD(sr::Ref<LaneChangeState>, Carrier);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, LastBasePosition);

private:
    // The first frame: the target struck for the targeting, the tracker on
    // the nearest spline of its stretch.
    void LandOnTargetsPath(const CharacterMotionContext& context);
    MotionStateFactory next;
};

}  // namespace Game
