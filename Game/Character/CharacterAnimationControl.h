#pragma once
// The hero's animations on the legacy animation component: a speed-driven
// blend of a slow and a fast run cycle, side steps stretched to the
// handling's side-step time, tricks, action states, the switch between the
// body and the rolled-up ball, and the damage blink. Commands first stop
// the component's running coroutines where they change the animation.
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AnimationState.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class CharacterAnimationControl : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CharacterAnimationControl, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using StringArray = sr::Array<StringRef>;

    SR_FIELD(StringRef, RunSlowState) = sr::Str("RunSlowState");
    SR_FIELD(float, RunSlowSpeedDivisor) = 10.f;
    SR_FIELD(StringRef, RunFastState) = sr::Str("RunFastState");
    SR_FIELD(float, RunFastSpeedDivisor) = 15.f;
    SR_FIELD(float, BlendStartSpeed) = 12.f;
    SR_FIELD(float, BlendEndSpeed) = 14.f;
    SR_FIELD(StringRef, SideStepStateA) = sr::Str("SideStepStateA");
    SR_FIELD(StringRef, SideStepStateB) = sr::Str("SideStepStateB");
    SR_FIELD(float, SideStepTimeScale) = 0.9f;
    SR_FIELD(float, SideStepFade) = 0.25f;
    SR_FIELD(float, SideStepCarry) = 0.675f;
    SR_FIELD(sr::Ref<StringArray>, TrickStates);
    SR_FIELD(StringRef, LoopActionState);
    SR_FIELD(StringRef, ActionStateA);
    SR_FIELD(StringRef, ActionStateB);
    SR_FIELD(StringRef, ActionStateC);
    SR_FIELD(sr::Ref<OrvanEngine::Renderer>, BallRenderer);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, BodyRoot);

    static constexpr float kActionFade = 0.2f;
    static constexpr float kBlinkPeriod = 0.25f;

    bool get_IsBall() { return BallRenderer != nullptr && BallRenderer->get_enabled(); }
    int32_t get_FormState() const { return FormState; }

    // State 3 changes nothing; 2 also starts the run cycles afresh.
    void ResetForState(int32_t state);
    void PlayActionA() { PlayAction(ActionStateA); }
    void PlayActionB() { PlayAction(ActionStateB); }
    void PlayActionC() { PlayAction(ActionStateC); }
    void EndActionB();
    void PlayLoopAction();
    void RewindRun();
    // Towards side B when flag; nothing while that side plays.
    void PlaySideStep(bool flag);
    // Indices 0, 1, 2 play the second, first and third trick; any other is
    // the empty name, which no state has (a null-reference error). Returns
    // the state's length.
    float PlayTrick(int32_t index);
    void ResetRunCycles();
    void SetBallForm(bool ball);
    // The run blend's weight of the slow cycle at a speed: 1 up to the
    // blend's start, 0 from its end.
    float SlowWeightAt(float speed) const;

    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Animation>, Animation);

private:
    SR_METHOD(Awake);
    SR_METHOD(Update);
    void Awake();
    void Update();
    void PlayAction(const StringRef& state);
    void UpdateBlink(float blinkTimer);
    void SetBodyRenderers(bool on);
    sr::Ref<OrvanEngine::AnimationState> RequireState(const StringRef& name);

    SR_PRIVATE_FIELD(int32_t, FormState) = 0;
    SR_PRIVATE_FIELD(float, BlinkTime) = 0;
    SR_PRIVATE_FIELD(bool, BlinkHidden) = false;
    SR_PRIVATE_FIELD(bool, BlinkBallOnly) = false;
};

}  // namespace Game
