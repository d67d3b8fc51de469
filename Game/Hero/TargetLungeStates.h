#pragma once
// The hero's attack from the air: the lunge flies him in a straight line to
// where its target stood when it began and strikes it there (or dies on a
// target that cannot be struck), then the rebound bounces him up on a fresh
// jump curve onto a spline of the struck target's stretch, from which the
// next lunge can chain once the bounce is past its apex.
#include <cstdint>
#include <string_view>

#include "Game/Hero/CharacterMotionStates.h"
#include "Game/Track/Track.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class TargetLungeState : public CharacterMotionState {
    SR_CLASS(TargetLungeState, CharacterMotionState);

public:
    // The bus event of a lunge's start, the message to the hero, and the
    // one to a target that cannot be struck (a receiver is required).
    static constexpr std::string_view LungeMessage = "LungeStarted";
    static constexpr std::string_view TargetStruckMessage = "OnTargetStruck";

    TargetLungeState() = default;
    TargetLungeState(const sr::Ref<CharacterMotion>& motion, const ObjectRef& hero,
                     const sr::Ref<OrvanEngine::Component>& target);
    void Enter() override;
    TransformPose GetPose(CharacterMotionContext context) override;
    bool AllowsSplineSwitch() override { return true; }
    bool RunsWithoutSpline() override { return true; }
    bool AllowsTimedEffects() override { return false; }

    // Whether the target takes a strike: an enemy says so; anything else does.
    static bool CanBeStruck(const sr::Ref<OrvanEngine::Component>& target);

    SR_NONSERIALIZED_FIELD(sr::Ref<CharacterMotion>, Motion);
    SR_NONSERIALIZED_FIELD(ObjectRef, HeroObject);
    SR_NONSERIALIZED_FIELD(float, Elapsed) = 0;
    SR_NONSERIALIZED_FIELD(float, Duration) = 1.f;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Component>, Target);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, StartPosition);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, TargetPosition);
    SR_NONSERIALIZED_FIELD(float, Distance) = 1.f;
    SR_NONSERIALIZED_FIELD(float, Speed) = 0;
    // The last frame's step, for the hero's debug drawing.
    SR_STATIC_FIELD(OrvanEngine::Vector3, LastStep);

private:
    // The strike on arrival and the rebound, or the lethal successor.
    void Arrive(const CharacterMotionContext& context);
};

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
