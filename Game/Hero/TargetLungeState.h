#pragma once
#include <string_view>

#include "Game/Hero/CharacterMotion.h"
#include "Game/Hero/CharacterMotionContext.h"
#include "Game/Hero/CharacterMotionState.h"
#include "Game/Rings/Trails/TrailServices.h"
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

}  // namespace Game
