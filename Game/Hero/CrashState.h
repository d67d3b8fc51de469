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
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// A fatal hit: the crash animation of its mode, a slide back along the
// spline that slows to a stop, then the run's end once the hero has caught
// up with the tracker. Mode 0 on a gentle bend becomes mode 1. Stopped,
// the hero stands at rest (his idle) until a revive takes him on.
class CrashState : public CharacterMotionState {
    SR_CLASS(CrashState, CharacterMotionState);

public:
    static constexpr float kBaseSlide = 0.01f;
    static constexpr float kStraightBend = 0.5f;
    CrashState() = default;
    CrashState(const sr::Ref<SplineTracker>& tracker, int32_t mode);
    void Enter() override;
    void Exit() override;
    TransformPose GetPose(CharacterMotionContext context) override;
    StateRef OnFatalHit(const sr::Ref<CharacterHandling>&, const sr::Ref<SplineTracker>&, int32_t,
                        const sr::Ref<OrvanEngine::Component>&) override {
        return nullptr;
    }
    // A crashed hero is not launched: the run is over for him.
    StateRef OnSpringHit(const sr::Ref<CharacterPathController>&, const sr::Ref<CharacterHandling>&,
                         const sr::Ref<CharacterMotion>&, int32_t, int32_t, int32_t) override {
        return nullptr;
    }
    int32_t get_Mode() const { return mode; }
    float get_SlideSpeed() const { return slideSpeed; }

    SR_NONSERIALIZED_FIELD(float, slideSpeed) = 0;
    SR_NONSERIALIZED_FIELD(float, animationLength) = 0;
    SR_NONSERIALIZED_FIELD(float, elapsed) = 0;
    SR_NONSERIALIZED_FIELD(bool, resting) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<SplineTracker>, tracker);
    SR_NONSERIALIZED_FIELD(int32_t, mode) = 0;
};

}  // namespace Game
