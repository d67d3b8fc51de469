#pragma once
#include <cstdint>

#include "Game/Hero/CharacterHandling.h"
#include "Game/Hero/CharacterMotion.h"
#include "Game/Hero/CharacterMotionContext.h"
#include "Game/Hero/CharacterMotionState.h"
#include "Game/Hero/CharacterMotionStateMachine.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Rings/Trails/TrailServices.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Rigidbody.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// The fall off the track: the body is handed to the physics for 2.5 s (1 s
// from the moment it leaves the world below y = -9), then the run's life
// ends, every frame until the state is replaced.
class TumbleState : public CharacterMotionState {
    SR_CLASS(TumbleState, CharacterMotionState);

public:
    static constexpr int32_t kHeroLayer = 16;
    static constexpr int32_t kFloorLayer = 24;
    static constexpr float kWorldFloor = -9.f;

    TumbleState();
    void Enter() override;
    void Exit() override;
    int32_t PopOnPush(const sr::Ref<CharacterMotionStateMachine>&, const StateRef&) override;
    TransformPose GetPose(CharacterMotionContext context) override;
    bool HoldsTransform() override { return true; }
    bool AllowsTimedEffects() override { return false; }
    // Nor is a falling one: the physics holds his body.
    StateRef OnSpringHit(const sr::Ref<CharacterPathController>&, const sr::Ref<CharacterHandling>&,
                         const sr::Ref<CharacterMotion>&, int32_t, int32_t, int32_t) override {
        return nullptr;
    }

    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Rigidbody>, Body);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, LaunchVelocity);
    SR_NONSERIALIZED_FIELD(float, RestartDelay) = 1.f;
    SR_NONSERIALIZED_FIELD(float, FallTime) = 2.5f;
    SR_NONSERIALIZED_FIELD(float, Timer) = 0;
    SR_NONSERIALIZED_FIELD(bool, OutOfWorld) = false;

private:
    void ReleaseBody();
    void FreezeBody();
};

}  // namespace Game
