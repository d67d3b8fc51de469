#pragma once
#include <cstdint>

#include "Game/Framework/Containers/Shuffle.h"
#include "Game/Framework/GameFlowManager.h"  // GameFlowState
#include "Game/Hero/AirborneMotionState.h"
#include "Game/Hero/CharacterHandling.h"
#include "Game/Hero/CharacterMotion.h"
#include "Game/Hero/CharacterMotionContext.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/SpringLaunchStates.h"
#include "Game/Rings/Trails/TrailServices.h"
#include "Game/Track/SplineTracker.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class SpringTrickState : public AirborneMotionState {
    SR_CLASS(SpringTrickState, AirborneMotionState);

public:
    // The gesture codes the prompts and events carry.
    static constexpr int32_t kSwipeHigher = 1, kSwipeLower = 3, kSwipeUp = 0, kSwipeDown = 2;

    SpringTrickState() = default;
    SpringTrickState(bool aborted, const sr::Ref<CharacterMotion>& motion);

    void Enter() override;
    void Exit() override;
    void Update() override;
    TransformPose GetPose(CharacterMotionContext context) override;
    StateRef OnSteerGesture(const sr::Ref<SplineTracker>&, const sr::Ref<CharacterPathController>&, int32_t direction,
                            const ObjectRef&, float) override;
    StateRef OnJumpGesture(const sr::Ref<CharacterMotion>&, const ObjectRef&, const sr::Ref<CharacterHandling>&,
                           float) override;
    StateRef OnRollGesture(const ObjectRef&, const sr::Ref<CharacterMotion>&,
                           const sr::Ref<CharacterHandling>&) override;

    // The codes 0 to count - 1 in a random cycle: no code keeps its place.
    sr::Ref<sr::Array<int32_t>> Shuffle();
    void ShowNextPrompt();
    // The spring camera's call once its shot is in place: the first prompt
    // shown again, its window whole, while nothing has answered it yet (a
    // later call would prompt an answered trick twice).
    void ShowFirstPrompt() {
        if (firstWindowPending && count > 0) ShowNextPrompt();
    }
    int32_t Expected() const { return (*sequence)[stepIndex]; }
    bool WindowOpen() const { return windowTimer > 0 && stepIndex < count; }
    // Nothing outside a window; the right gesture is told, a wrong one
    // missed, and either closes the window.
    void Attempt(int32_t code);
    void CloseWindow();
    void LeaveForDescent(const sr::Ref<CharacterMotionStateMachine>& machine);

    SR_NONSERIALIZED_FIELD(bool, aborted) = false;
    SR_NONSERIALIZED_FIELD(int32_t, stepIndex) = 0;
    SR_NONSERIALIZED_FIELD(float, windowTimer) = 0;
    SR_NONSERIALIZED_FIELD(float, cooldownTimer) = 0;
    SR_NONSERIALIZED_FIELD(float, windowDuration) = 0;
    SR_NONSERIALIZED_FIELD(bool, lastRight) = true;
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<int32_t>>, sequence);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Random>, random);
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<int32_t>>, codes);
    SR_NONSERIALIZED_FIELD(int32_t, count) = 0;
    SR_NONSERIALIZED_FIELD(bool, firstWindowPending) = false;

    void Subscribe() override;

private:
    SR_METHOD(OnTrackRebuilt);
    SR_METHOD(OnTrickWindowClosed);
    SR_METHOD(OnGameFlowStateChanged);
    void OnTrackRebuilt() { aborted = true; }
    void OnTrickWindowClosed() { firstWindowPending = false; }
    // The prompt's animation rests while the flow is paused.
    void OnGameFlowStateChanged(GameFlowState state);
};

}  // namespace Game
