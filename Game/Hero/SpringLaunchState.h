#pragma once
#include <cstdint>

#include "Game/Hero/AirborneMotionState.h"
#include "Game/Hero/CharacterMotion.h"
#include "Game/Hero/CharacterMotionContext.h"
#include "Game/Rings/Trails/TrailServices.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class CharacterMotionStateMachine;

class SpringLaunchState : public AirborneMotionState {
    SR_CLASS(SpringLaunchState, AirborneMotionState);

public:
    static constexpr float kLowest = -3.4028235e38f;

    SpringLaunchState() = default;
    SpringLaunchState(const sr::Ref<CharacterMotion>& motion, int32_t kind, int32_t valueA, int32_t valueB)
        : AirborneMotionState(motion), springKind(kind), springValueA(valueA), springValueB(valueB) {}

    void Enter() override;
    // Rising with the curve; past the apex the plan is sent once and the
    // hero hangs there until the successor takes over.
    TransformPose GetPose(CharacterMotionContext context) override;
    // Looking down on the hero from high above.
    bool AuxiliaryQuery() override;
    void BeginDescentPlan();
    StateRef ChooseNextState();
    void RequestNextState(const sr::Ref<CharacterMotionStateMachine>& machine);

    SR_NONSERIALIZED_FIELD(bool, planDescent) = true;
    SR_NONSERIALIZED_FIELD(int32_t, phase) = 0;  // 0 rising, 1 past the apex, 2 rebuilt before the successor
    SR_NONSERIALIZED_FIELD(float, drift) = 0;
    SR_NONSERIALIZED_FIELD(float, peakHeight) = kLowest;
    SR_NONSERIALIZED_FIELD(float, lastHeight) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, springKind) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, springValueA) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, springValueB) = 0;

private:
    SR_METHOD(OnTrackRebuilt);
    void OnTrackRebuilt() { phase = 2; }
    // At the end of the frame: the ramp's speed now times the curve's time
    // left, sent with the spring's kind and values.
    static sr::Coro DescentPlanTask(sr::Ref<SpringLaunchState> state);
};

}  // namespace Game
