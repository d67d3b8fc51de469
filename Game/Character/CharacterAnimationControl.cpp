#include "Game/Character/CharacterAnimationControl.h"

#include "Game/Character/CharacterServices.h"
#include "Game/Character/CharacterSplineTracker.h"
#include "Game/Character/PlayerCharacter.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/WrapMode.h"

using namespace OrvanEngine;

namespace Game {

void CharacterAnimationControl::Awake() {
    if (BodyRoot != nullptr) Animation = BodyRoot->GetComponentInChildren<OrvanEngine::Animation>();
    BlinkTime = 0;
    BlinkHidden = false;
    FormState = 0;
}

sr::Ref<AnimationState> CharacterAnimationControl::RequireState(const StringRef& name) {
    sr::Ref<AnimationState> state = Animation->get_Item(name != nullptr ? name : sr::Str(""));
    if (state == nullptr)
        throw sr::Error<System::NullReferenceException>("CharacterAnimationControl: no animation state " +
                                                        (name != nullptr ? name->ToUtf8() : std::string()));
    return state;
}

float CharacterAnimationControl::SlowWeightAt(float speed) const {
    if (BlendEndSpeed == BlendStartSpeed) return speed < BlendStartSpeed ? 1.f : 0.f;
    return Mathf::Clamp01((BlendEndSpeed - speed) / (BlendEndSpeed - BlendStartSpeed));
}

void CharacterAnimationControl::ResetRunCycles() {
    for (const StringRef& name : {RunSlowState, RunFastState}) {
        Animation->Rewind(name);
        sr::Ref<AnimationState> state = RequireState(name);
        state->set_enabled(true);
        state->set_weight(1.f);
    }
    Animation->Sample();
}

void CharacterAnimationControl::SetBodyRenderers(bool on) {
    if (BodyRoot == nullptr) return;
    auto renderers = BodyRoot->GetComponentsInChildren<Renderer>();
    for (int32_t i = 0; i < renderers->Length(); ++i) (*renderers)[i]->set_enabled(on);
}

void CharacterAnimationControl::SetBallForm(bool ball) {
    if (get_IsBall() == ball) return;
    SetBodyRenderers(!ball);
    if (BallRenderer != nullptr) BallRenderer->set_enabled(ball);
}

void CharacterAnimationControl::ResetForState(int32_t state) {
    if (state == 3) return;
    StopAllCoroutines();
    Animation->Stop();
    if (state == 2) ResetRunCycles();
    if (BallRenderer != nullptr) BallRenderer->set_enabled(true);
    SetBallForm(false);
    BlinkTime = 0;
    BlinkHidden = false;
    FormState = 0;
}

void CharacterAnimationControl::PlayAction(const StringRef& state) {
    SetBallForm(false);
    StopAllCoroutines();
    Animation->CrossFade(state, kActionFade);
}

void CharacterAnimationControl::EndActionB() {
    RequireState(ActionStateB)->set_enabled(false);
    sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
    if (tracking == nullptr || !tracking->get_HoldFlag()) ResetRunCycles();
}

void CharacterAnimationControl::PlayLoopAction() {
    SetBallForm(false);
    StopAllCoroutines();
    RequireState(LoopActionState)->set_wrapMode(WrapMode::Loop);
    Animation->Play(LoopActionState);
}

void CharacterAnimationControl::RewindRun() {
    Animation->Stop();
    ResetRunCycles();
}

void CharacterAnimationControl::PlaySideStep(bool flag) {
    SetBallForm(false);
    const StringRef nextName = flag ? SideStepStateB : SideStepStateA;
    const StringRef otherName = flag ? SideStepStateA : SideStepStateB;
    if (Animation->IsPlaying(nextName)) return;
    StopAllCoroutines();
    sr::Ref<AnimationState> next = RequireState(nextName);
    sr::Ref<AnimationState> other = RequireState(otherName);
    next->set_speed(1.f);
    const float length = next->get_length();
    sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
    const float sideStepTime = handling != nullptr ? handling->SideStepTime : 0.f;
    next->set_speed(1.f / (sideStepTime * SideStepTimeScale / length));
    next->set_normalizedTime(other->get_enabled() ? Mathf::Max(0.f, SideStepCarry - other->get_normalizedTime()) : 0.f);
    Animation->CrossFade(nextName, SideStepFade);
}

float CharacterAnimationControl::PlayTrick(int32_t index) {
    SetBallForm(false);
    StopAllCoroutines();
    static constexpr int32_t kTrickOfIndex[] = {1, 0, 2};
    StringRef name = sr::Str("");
    if (index >= 0 && index < 3 && TrickStates != nullptr && kTrickOfIndex[index] < TrickStates->Length())
        name = (*TrickStates)[kTrickOfIndex[index]];
    sr::Ref<AnimationState> state = RequireState(name);
    state->set_wrapMode(WrapMode::ClampForever);
    Animation->CrossFade(name, kActionFade);
    return state->get_length();
}

void CharacterAnimationControl::UpdateBlink(float blinkTimer) {
    bool hidden = false;
    if (blinkTimer > 0) {
        BlinkTime += Time::get_deltaTime();
        if (BlinkTime > kBlinkPeriod) {
            BlinkTime = 0;
            hidden = true;
        } else {
            hidden = BlinkTime <= kBlinkPeriod / 2;
        }
    }
    if (hidden == BlinkHidden) return;
    if (BlinkBallOnly) {
        if (BallRenderer != nullptr) BallRenderer->set_enabled(!hidden);
    } else {
        SetBodyRenderers(!hidden);
        if (get_IsBall()) {
            BlinkBallOnly = false;
            BallRenderer->set_enabled(false);
        }
    }
    BlinkHidden = hidden;
}

void CharacterAnimationControl::Update() {
    sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
    if (tracking == nullptr) return;
    if (FormState == 2) {
        if (BallRenderer != nullptr) BallRenderer->set_enabled(true);
        SetBallForm(false);
        FormState = 0;
    }
    float speed = tracking->get_TrackerSpeed();
    sr::Ref<SplineTracker> tracker = tracking->get_Tracker();
    if (tracker != nullptr && tracker->get_Reversed()) speed = -speed;
    if (!Animation->get_isPlaying()) ResetRunCycles();
    sr::Ref<AnimationState> slow = RequireState(RunSlowState);
    sr::Ref<AnimationState> fast = RequireState(RunFastState);
    const bool ball = get_IsBall();
    slow->set_speed(ball ? 0.f : speed / RunSlowSpeedDivisor);
    fast->set_speed(ball ? 0.f : speed / RunFastSpeedDivisor);
    const float b = SlowWeightAt(speed);
    slow->set_weight(b);
    fast->set_weight(1.f - b);
    UpdateBlink(tracking->get_BlinkTimer());
}

}  // namespace Game
