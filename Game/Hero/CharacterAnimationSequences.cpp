// The animation control's multi-frame sequences: each runs as a coroutine
// on the control, resumes once a frame, may wait for a nested one, and ends
// by itself or when the control stops all its coroutines.
#include "Game/Hero/CharacterAnimationControl.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Framework/GameFlowManager.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/WrapMode.h"

using namespace OrvanEngine;

namespace Game {
namespace {

constexpr float kTurn = 6.2831855f;
constexpr float kNearlyDone = 0.99f;

float TrackingSpeed() {
    sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
    return tracking != nullptr ? tracking->get_TrackerSpeed() : 0.f;
}

}  // namespace

void CharacterAnimationControl::Spin(float speed, float circumference) {
    const float angle = speed * 360.f / circumference * Time::get_deltaTime();
    const sr::Ref<Transform> ball = BallRenderer->get_transform();
    ball->set_rotation(ball->get_rotation() * Quaternion::AngleAxis(angle, Vector3(1, 0, 0)));
    const Quaternion own = get_transform()->get_rotation();
    for (int32_t i = 0; i < ball->get_childCount(); ++i) ball->GetChild(i)->set_rotation(own);
}

void CharacterAnimationControl::StartTimedJump(float airTime) {
    if (sr::Ref<AnimationState> hold = ExcursionClips->ClipD != nullptr ? Animation->get_Item(ExcursionClips->ClipD) : nullptr;
        hold != nullptr && hold->get_enabled())
        Animation->Stop();
    if (!ModeC) {
        StartCoroutine(TimedJumpSequence(airTime));
        return;
    }
    Animation->Stop();
    StartCoroutine(LandingSequence(GameFlowManager::get_RunTime() + airTime));
}

sr::Coro CharacterAnimationControl::PlayAndWait(StringRef name, bool clamp) {
    Animation->Stop();
    sr::Ref<AnimationState> state = RequireState(name);
    state->set_wrapMode(clamp ? WrapMode::ClampForever : WrapMode::Once);
    Animation->Play(name);
    while (state->get_enabled()) co_yield nullptr;
}

sr::Coro CharacterAnimationControl::CurlSequence() {
    SetBallCollider(true);
    sr::Ref<AnimationState> curl = RequireState(CurlState);
    curl->set_wrapMode(WrapMode::ClampForever);
    Animation->Play(CurlState);
    while (curl->get_normalizedTime() < kNearlyDone) co_yield nullptr;
    curl->set_enabled(false);
    co_yield StartCoroutine(BallRollSequence());
}

sr::Coro CharacterAnimationControl::BallRollSequence() {
    SetBallCollider(true);
    const float circumference = BallRenderer->get_transform()->get_localPosition().y * kTurn;
    SetBallForm(true);
    while (get_IsBall()) {
        Spin(TrackingSpeed() * SpinRate, circumference);
        co_yield nullptr;
    }
    Animation->Play(UncurlState);
}

sr::Coro CharacterAnimationControl::ExcursionSequence() {
    SetBallCollider(true);
    sr::Ref<ScriptedStep> step = ScriptedSequence::get_CurrentStep();
    float outTime = step->get_OutTime();
    sr::Ref<AnimationState> curl = RequireState(CurlState);
    curl->set_wrapMode(WrapMode::ClampForever);
    Animation->Play(CurlState);
    while (curl->get_normalizedTime() < kNearlyDone) {
        outTime -= Time::get_deltaTime();
        co_yield nullptr;
    }
    curl->set_enabled(false);
    co_yield StartCoroutine(ExcursionMove(step->get_Target(), outTime, step->get_BackTime()));
}

sr::Coro CharacterAnimationControl::ExcursionMove(sr::Ref<Transform> target, float outTime, float backTime) {
    SetBallCollider(true);
    const float circumference = BallRenderer->get_transform()->get_localPosition().y * kTurn;
    SetBallForm(true);
    const sr::Ref<Transform> hero = get_transform();
    const Vector3 start = hero->get_position();
    const Vector3 end = target->get_position();
    float k = 1.f / outTime;
    while (outTime > 0) {
        outTime -= Time::get_deltaTime();
        hero->set_position(Vector3::Lerp(start, end, 1.f - outTime * k));
        Spin(TrackingSpeed() * SpinRate, circumference);
        co_yield nullptr;
    }
    hero->set_position(end);
    SetBallForm(false);
    Animation->Stop();
    bool pending = true;
    sr::Ref<AnimationState> exitClip = RequireState(ExcursionClips->ClipC);
    exitClip->set_wrapMode(WrapMode::ClampForever);
    Animation->Play(ExcursionClips->ClipC);
    k = 1.f / backTime;
    while (backTime > 0) {
        backTime -= Time::get_deltaTime();
        hero->set_position(Vector3::Lerp(end, start, 1.f - backTime * k));
        if (pending && exitClip->get_normalizedTime() > kNearlyDone) {
            pending = false;
            Animation->Stop();
            Animation->Play(ExcursionClips->ClipB);
        }
        co_yield nullptr;
    }
    hero->set_position(start);
    while (pending && exitClip->get_normalizedTime() < kNearlyDone) co_yield nullptr;
    Animation->Stop();
    Animation->Play(ExcursionClips->ClipB);
}

sr::Coro CharacterAnimationControl::WeightFade(StringRef name, float duration, float target) {
    sr::Ref<AnimationState> state = RequireState(name);
    const float startWeight = state->get_weight();
    for (float remaining = duration; remaining > 0; remaining -= Time::get_deltaTime()) {
        state->set_weight(Mathf::Lerp(startWeight, target, (duration - remaining) / duration));
        co_yield nullptr;
    }
    state->set_weight(target);
}

sr::Coro CharacterAnimationControl::HoldClipSequence() {
    Animation->Stop();
    co_yield StartCoroutine(PlayAndWait(ExcursionClips->ClipD, true));
}

sr::Coro CharacterAnimationControl::EnterLoopSequence() {
    co_yield StartCoroutine(PlayAndWait(ExcursionClips->ClipA, false));
    RequireState(ExcursionClips->ClipB)->set_wrapMode(WrapMode::Loop);
    Animation->Play(ExcursionClips->ClipB);
}

sr::Coro CharacterAnimationControl::HighJumpSequence() {
    co_yield StartCoroutine(PlayAndWait(CurrentVariant(JumpRise), false));
    const StringRef loopName = CurrentVariant(JumpAir);
    sr::Ref<AnimationState> loop = RequireState(loopName);
    loop->set_wrapMode(WrapMode::Loop);
    Animation->Play(loopName);
    while (loop->get_enabled()) co_yield nullptr;
    Animation->Play(loopName);
}

sr::Coro CharacterAnimationControl::TimedJumpSequence(float airTime) {
    const float deadline = GameFlowManager::get_RunTime() + airTime;
    sr::Ref<AnimationState> launch = RequireState(CurrentVariant(JumpLaunch));
    if (launch->get_wrapMode() != WrapMode::Loop) {
        // A clip that ended on its own is disabled and rewound: it is done too.
        while (launch->get_enabled() && launch->get_normalizedTime() < 1.f) co_yield nullptr;
        launch->set_enabled(false);
    }
    const StringRef riseName = CurrentVariant(JumpRise);
    sr::Ref<AnimationState> rise = RequireState(riseName);
    rise->set_wrapMode(WrapMode::Once);
    Animation->Play(riseName);
    while (rise->get_enabled()) co_yield nullptr;
    Animation->Play(CurrentVariant(JumpAir));
    co_yield StartCoroutine(LandingSequence(deadline));
}

sr::Coro CharacterAnimationControl::LandingSequence(float deadline) {
    const StringRef preLandName = CurrentVariant(JumpPreLand);
    const float startTime = deadline - RequireState(preLandName)->get_length();
    while (GameFlowManager::get_RunTime() < startTime) co_yield nullptr;
    Animation->Play(preLandName);
    while (Animation->IsPlaying(preLandName)) co_yield nullptr;
    Animation->Play(LandingState);
    FollowEffectC->Play();
    while (Animation->IsPlaying(LandingState)) co_yield nullptr;
}

}  // namespace Game
