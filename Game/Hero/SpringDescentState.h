#pragma once
#include <cstdint>

#include "Game/Hero/AirborneMotionState.h"
#include "Game/Hero/CharacterMotion.h"
#include "Game/Hero/CharacterMotionContext.h"
#include "Game/Hero/MotionStates.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/LaneChangeState.h"
#include "Game/Hero/SpringLaunchStates.h"
#include "Game/Rings/Trails/TrailServices.h"
#include "Game/Track/SplineTracker.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class SpringBossCamera;

class SpringDescentState : public AirborneMotionState {
    SR_CLASS(SpringDescentState, AirborneMotionState);

public:
    static constexpr int32_t kHold = 0, kStart = 1, kDescending = 2;

    SpringDescentState() = default;
    SpringDescentState(int32_t mode, const sr::Ref<CharacterMotion>& motion) : AirborneMotionState(motion), mode(mode) {}

    void Enter() override;
    TransformPose GetPose(CharacterMotionContext context) override;
    // The state keeps control: while descending a steer only starts or
    // chains its own blend.
    StateRef OnSteerGesture(const sr::Ref<SplineTracker>& tracker, const sr::Ref<CharacterPathController>& path,
                            int32_t direction, const ObjectRef& hero, float duration) override;
    int32_t get_Mode() const { return mode; }

    SR_NONSERIALIZED_FIELD(int32_t, mode) = kStart;
    SR_NONSERIALIZED_FIELD(TransformPose, lastBasePose);
    // The boss's spring shot, moved with the hero's snap onto the track.
    SR_NONSERIALIZED_FIELD(sr::Ref<SpringBossCamera>, camera);
    SR_NONSERIALIZED_FIELD(sr::Ref<LaneChangeState>, blend);
    SR_NONSERIALIZED_FIELD(float, lastHeight) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<DescentSpeedProfile>, speedProfile);

private:
    SR_METHOD(OnTrackRebuilt);
    // Plans again in the next frame.
    void OnTrackRebuilt() { mode = kStart; }
    TransformPose BasePose(const CharacterMotionContext& context);
    TransformPose Descend(const CharacterMotionContext& context, TransformPose base, float h);
};

}  // namespace Game
