#pragma once
#include <cstdint>

#include "Game/Hero/AirborneMotionState.h"
#include "Game/Hero/CharacterMotion.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class BossAimEndState : public AirborneMotionState {
    SR_CLASS(BossAimEndState, AirborneMotionState);

public:
    BossAimEndState() = default;
    explicit BossAimEndState(const sr::Ref<CharacterMotion>& motion, float hoverSpeed = 0);

    // Still held in the air, he counts as running on at the aiming's
    // speed until the encounter's last steps are over.
    SR_NONSERIALIZED_FIELD(float, hoverSpeed) = 0;
    float HoverSpeed() override { return hoverSpeed; }

    void Enter() override { CaptureFlatForward(); }
    // Once no tutorial step runs the plan goes out; once the track is
    // rebuilt the descent is asked for.
    void Update() override;
    void LeaveForDescent();

    SR_NONSERIALIZED_FIELD(int32_t, phase) = 0;  // 0 waiting for the tutorial, 1 plan sent, 2 rebuilt
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Random>, random);

private:
    SR_METHOD(OnTrackRebuilt);
    void OnTrackRebuilt() { phase = 2; }
    // At the end of the frame: the landing's distance, whether the theme
    // changes (the template parameters' two boss chances) and the theme.
    static sr::Coro ThemeDescentPlanTask(sr::Ref<BossAimEndState> state);
};

}  // namespace Game
