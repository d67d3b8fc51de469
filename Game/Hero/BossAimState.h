#pragma once
#include <cstdint>

#include "Game/Framework/GameFlowManager.h"  // GameFlowState
#include "Game/Hero/AirborneMotionState.h"
#include "Game/Hero/CharacterHandling.h"
#include "Game/Hero/CharacterMotion.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Track/SplineTracker.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class BossAimState : public AirborneMotionState {
    SR_CLASS(BossAimState, AirborneMotionState);

public:
    // The boss's aim codes.
    static constexpr int32_t kAimSteer = 1, kAimStill = 3, kAimJump = 0, kAimRoll = 2, kAimTap = 5;

    BossAimState() = default;
    explicit BossAimState(const sr::Ref<CharacterMotion>& motion, float hoverSpeed = 0)
        : AirborneMotionState(motion), hoverSpeed(hoverSpeed) {}

    // Held at the spring's top, he counts as running on at the speed he
    // met it with.
    SR_NONSERIALIZED_FIELD(float, hoverSpeed) = 0;
    float HoverSpeed() override { return hoverSpeed; }

    void Enter() override;
    void Exit() override;
    // Without a tutorial sequencer no tutorial step will end the aiming:
    // it ends at once.
    void Update() override;
    // Every gesture aims and none moves the hero.
    StateRef OnSteerGesture(const sr::Ref<SplineTracker>&, const sr::Ref<CharacterPathController>&, int32_t direction,
                            const ObjectRef&, float) override;
    StateRef OnJumpGesture(const sr::Ref<CharacterMotion>&, const ObjectRef&, const sr::Ref<CharacterHandling>&,
                           float) override;
    StateRef OnRollGesture(const ObjectRef&, const sr::Ref<CharacterMotion>&,
                           const sr::Ref<CharacterHandling>&) override;
    StateRef OnTapGesture(const sr::Ref<CharacterMotion>&, const ObjectRef&, const sr::Ref<CharacterHandling>&,
                          OrvanEngine::Vector2) override;
    void EndAiming();

private:
    SR_METHOD(OnTutorialAimStepDone);
    SR_METHOD(OnTutorialAimTimeout);
    // Only while a tutorial sequencer is there.
    void OnTutorialAimStepDone();
    void OnTutorialAimTimeout();
    static StateRef Aim(int32_t code);
};

}  // namespace Game
