#pragma once
#include <cstdint>

#include "Game/Hero/AirborneMotionState.h"
#include "Game/Hero/CharacterMotion.h"
#include "Game/Hero/CharacterMotionContext.h"
#include "Game/Hero/SpringLaunchState.h"
#include "Game/Rings/Trails/TrailServices.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class BossSpringLaunchState : public AirborneMotionState {
    SR_CLASS(BossSpringLaunchState, AirborneMotionState);

public:
    static constexpr int32_t kBossSpring = 6;

    BossSpringLaunchState() = default;
    explicit BossSpringLaunchState(const sr::Ref<CharacterMotion>& motion) : AirborneMotionState(motion) {}

    void Enter() override;
    // Moves with the curve every frame; past the apex it asks for the aiming.
    TransformPose GetPose(CharacterMotionContext context) override;
    void RequestAimState();

    SR_NONSERIALIZED_FIELD(float, peakHeight) = SpringLaunchState::kLowest;
    SR_NONSERIALIZED_FIELD(float, lastHeight) = 0;
    // The run's ramp speed as he met the spring: what he counts as running
    // at while he aims at its top.
    SR_NONSERIALIZED_FIELD(float, rampSpeed) = 0;
};

}  // namespace Game
