#pragma once
// The hero's animations on the legacy animation component: a speed-driven
// blend of a slow and a fast run cycle, side steps stretched to the
// handling's side-step time, tricks, action states, random flourishes, the
// switch between the body and the rolled-up ball, the damage blink, three
// effect holders that follow the hero, spawned one-shot effects, and the
// timed multi-frame sequences (curl, ball roll, excursion, jumps, fades)
// it runs as coroutines on itself. Commands first stop those coroutines
// where they change the animation.
#include <cstdint>

#include "Game/Framework/GameFlowManager.h"  // GameFlowState
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AnimationState.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"
#include "Game/Hero/FollowEffect.h"

namespace Game {

class CharacterAnimationControl;

// Four state names: the default and the variants of the jump modes A, B, C.
class VariantSet : public System::Object {
    SR_CLASS(VariantSet, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(sr::Ref<System::String>, Default);
    SR_FIELD(sr::Ref<System::String>, VariantA);
    SR_FIELD(sr::Ref<System::String>, VariantB);
    SR_FIELD(sr::Ref<System::String>, VariantC);
};

// The four clips of the excursion and hold sequences.
class ClipSet : public System::Object {
    SR_CLASS(ClipSet, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(sr::Ref<System::String>, ClipA);
    SR_FIELD(sr::Ref<System::String>, ClipB);
    SR_FIELD(sr::Ref<System::String>, ClipC);
    SR_FIELD(sr::Ref<System::String>, ClipD);
};

class CharacterAnimationControl : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CharacterAnimationControl, OrvanEngine::ScriptBehaviour);
    SR_ATTRIBUTE(sr::Attr<OrvanEngine::ComponentMenuPathAttribute>(sr::Str("Game/Hero/Animation Control")));

public:
    using StringRef = sr::Ref<System::String>;
    using StringArray = sr::Array<StringRef>;
    using StringList = System::Collections::Generic::List<StringRef>;
    using FlourishArray = sr::Array<sr::Ref<StringList>>;

    // Texts the hero's clips are named with.
    static constexpr std::string_view kFlourishGroupPrefixA = "Air";
    static constexpr std::string_view kFlourishGroupPrefixB = "Slide";
    static constexpr std::string_view kFlourishGroupPrefixC = "Run";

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
    SR_FIELD(StringRef, RestState);
    SR_FIELD(StringRef, ActionStateA);
    SR_FIELD(StringRef, ActionStateB);
    SR_FIELD(StringRef, ActionStateC);
    SR_FIELD(StringRef, CurlState);
    SR_FIELD(StringRef, UncurlState);
    SR_FIELD(sr::Ref<OrvanEngine::Renderer>, BallRenderer);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, BodyRoot);
    SR_FIELD(float, SpinRate) = 1.2f;
    SR_FIELD(sr::Ref<FollowEffect>, FollowEffectA);
    SR_FIELD(sr::Ref<FollowEffect>, FollowEffectB);
    SR_FIELD(sr::Ref<FollowEffect>, FollowEffectC);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, BoostEffectA);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, BoostEffectB);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, TrickEffect);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, StartEffect);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, BurstEffect);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, TrailA);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, TrailB);
    SR_FIELD(int32_t, CameraHintIndex) = 0;
    SR_FIELD(float, CameraHintValue) = 0;
    SR_FIELD(sr::Ref<VariantSet>, JumpLaunch);
    SR_FIELD(sr::Ref<ClipSet>, ExcursionClips);
    SR_FIELD(sr::Ref<VariantSet>, JumpRise);
    SR_FIELD(sr::Ref<VariantSet>, JumpAir);
    SR_FIELD(sr::Ref<VariantSet>, JumpPreLand);
    SR_FIELD(StringRef, LandingState) = sr::Str("LandingState");
    SR_FIELD(StringRef, FlourishPrefix) = sr::Str("FlourishPrefix");
    SR_FIELD(bool, CameraHintFlag) = false;

    static constexpr float kActionFade = 0.2f;
    static constexpr float kBlinkPeriod = 0.25f;

    bool get_IsBall() { return BallRenderer != nullptr && BallRenderer->get_enabled(); }
    int32_t get_FormState() const { return FormState; }
    int32_t get_CameraHintIndex() const { return CameraHintIndex; }
    float get_CameraHintValue() const { return CameraHintValue; }
    bool get_CameraHintFlag() const { return CameraHintFlag; }
    // What the cameras read: the speed factor of the hero's idle pose
    // (the spring shots add it to their heights) and the shot's flag.
    float get_IdleSpeedFactor() const { return CameraHintValue; }
    bool get_CameraFlag() const { return CameraHintFlag; }
    // The variant of the set in force for the jump modes.
    StringRef CurrentVariant(const sr::Ref<VariantSet>& set) const;

    // State 3 changes nothing; 2 also starts the run cycles afresh.
    void ResetForState(int32_t state);
    void ResetAll();
    void StartCurl();
    void StopCurl();
    void EndBallForm();
    void ShowBody() { SetBallForm(false); }
    void PlayActionA() { PlayAction(ActionStateA); }
    void PlayActionB() { PlayAction(ActionStateB); }
    void PlayActionC() { PlayAction(ActionStateC); }
    void EndActionB();
    void PlayLoopAction();
    void PlayRest();
    void PlayRestNow();
    void RewindRun();
    // Towards side B when flag; nothing while that side plays.
    void PlaySideStep(bool flag);
    // Indices 0, 1, 2 play the second, first and third trick; any other is
    // the empty name, which no state has (a null-reference error). Returns
    // the state's length.
    float PlayTrick(int32_t index);
    void PlayFlourish(int32_t group) { CrossFadeRandom(group); }
    // A cross-fade over 0.2 s to a clip picked at random from the list.
    void CrossFadeRandom(int32_t list);
    // The clip's playing speed; the ratio form sets b / a, or 0 when a is 0.
    void SetClipSpeed(const StringRef& name, float speed);
    void SetClipSpeedRatio(const StringRef& name, float a, float b);
    // The two body trails, started together (once, while the first is shown
    // and not yet playing).
    void PlayBodyParticles();
    void StartExcursion();
    void SetSequenceLock(bool flag) { SequenceLock = flag; }
    void ClearSequenceLock() { SequenceLock = false; }
    // Kind 2 is jump mode A, kind 6 mode B.
    void StartJump(int32_t kind);
    void StartTimedJump(float airTime);
    void StartHighJump();
    void PlayHoldClip();
    void PlayEnterAndLoop();
    void FadeWeight(const StringRef& state, float time, float weight);
    void StopAllSequences() { StopAllCoroutines(); }
    void PlayLandingEffect();
    void PlayStartEffect() { SpawnEffect(StartEffect, false, OrvanEngine::Vector3(0, 0.5f, 0)); }
    void PlayBurst();
    void RestoreBody();
    void PlayBoostEffect(bool flag);
    void ResetRunCycles();
    void SetBallForm(bool ball);
    void SetBallCollider(bool on);
    // The run blend's weight of the slow cycle at a speed: 1 up to the
    // blend's start, 0 from its end.
    float SlowWeightAt(float speed) const;

    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Animation>, Animation);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Renderer>, BallDetailRenderer);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Collider>, BallCollider);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Collider>, BodyCollider);
    SR_NONSERIALIZED_FIELD(sr::Ref<FlourishArray>, FlourishLists);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Random>, Random);
    SR_NONSERIALIZED_FIELD(bool, ModeA) = false;
    SR_NONSERIALIZED_FIELD(bool, ModeB) = false;
    SR_NONSERIALIZED_FIELD(bool, ModeC) = false;
    SR_NONSERIALIZED_FIELD(bool, SequenceLock) = false;

protected:
    void Construct() override;

private:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    // Reached by message from the hero's other components.
    SR_METHOD(ResetAll);
    SR_METHOD(StartCurl);
    SR_METHOD(StopCurl);
    SR_METHOD(EndBallForm);
    SR_METHOD(ShowBody);
    SR_METHOD(PlayActionA);
    SR_METHOD(PlayActionB);
    SR_METHOD(PlayActionC);
    SR_METHOD(EndActionB);
    SR_METHOD(PlayLoopAction);
    SR_METHOD(PlayRest);
    SR_METHOD(PlayRestNow);
    SR_METHOD(RewindRun);
    SR_METHOD(StartExcursion);
    SR_METHOD(SetSequenceLock);
    SR_METHOD(ClearSequenceLock);
    SR_METHOD(StartHighJump);
    SR_METHOD(PlayHoldClip);
    SR_METHOD(PlayEnterAndLoop);
    SR_METHOD(StopAllSequences);
    SR_METHOD(PlayLandingEffect);
    SR_METHOD(PlayStartEffect);
    SR_METHOD(PlayBurst);
    SR_METHOD(RestoreBody);
    SR_METHOD(ResetRunCycles);
    SR_METHOD(PlaySideStep);
    SR_METHOD(PlayBoostEffect);
    SR_METHOD(PlayFlourish);
    SR_METHOD(CrossFadeRandom);
    SR_METHOD(SetClipSpeed);
    SR_METHOD(SetClipSpeedRatio);
    SR_METHOD(PlayBodyParticles);
    SR_METHOD(StartJump);
    SR_METHOD(StartTimedJump);
    // The motion states' messages to the hero.
    SR_METHOD(LaneChangeStarted);
    SR_METHOD(JumpStarted);
    SR_METHOD(JumpLanded);
    SR_METHOD(RollBegun);
    SR_METHOD(RunResumed);
    // Bus handlers.
    SR_METHOD(OnGameFlowStateSettled);
    SR_METHOD(OnFellOutOfWorld);
    SR_METHOD(OnSpringLaunched);
    SR_METHOD(OnMotionPlanTimed);
    SR_METHOD(OnMotionPlanStarted);
    SR_METHOD(OnMotionPlanFinished);
    SR_METHOD(OnSpawnableSignal);
    SR_METHOD(OnTutorialSignalC);
    SR_METHOD(OnTutorialMotionSignal);
    SR_METHOD(OnCharacterLoaded);
    SR_METHOD(OnPlayerDown);
    SR_METHOD(OnMotionStepReached);
    // The sequences, run as coroutines.
    SR_METHOD(PlayAndWait);
    SR_METHOD(CurlSequence);
    SR_METHOD(BallRollSequence);
    SR_METHOD(ExcursionSequence);
    SR_METHOD(ExcursionMove);
    SR_METHOD(WeightFade);
    SR_METHOD(HoldClipSequence);
    SR_METHOD(HighJumpSequence);
    SR_METHOD(EnterLoopSequence);
    SR_METHOD(TimedJumpSequence);
    SR_METHOD(LandingSequence);

    void Awake();
    void Start();
    void Update();
    void OnDestroy();
    void LaneChangeStarted(int32_t direction) { PlaySideStep(direction > 0); }
    void JumpStarted(sr::Ref<System::Object>) { StartJump(0); }
    void JumpLanded() { PlayLandingEffect(); }
    void RollBegun(sr::Ref<System::Object>) { StartCurl(); }
    void RunResumed() { EndBallForm(); }
    void OnGameFlowStateSettled(GameFlowState state) { ResetForState(static_cast<int32_t>(state)); }
    void OnFellOutOfWorld() { StopAllSequences(); }
    void OnSpringLaunched(int32_t) { StartHighJump(); }
    void OnMotionPlanTimed(float airTime) { StartTimedJump(airTime); }
    void OnMotionPlanStarted(float) { StartCurl(); }
    void OnMotionPlanFinished() { EndBallForm(); }
    void OnSpawnableSignal() { PlayBurst(); }
    void OnTutorialSignalC() { PlayRestNow(); }
    void OnTutorialMotionSignal() { PlayLoopAction(); }
    void OnCharacterLoaded() { ResetAll(); }
    void OnPlayerDown() { StopCurl(); }
    // A right gesture of a spring flight's game: one of the three tricks.
    void OnMotionStepReached(int32_t code) { PlayTrick(code % 3); }

    void PlayAction(const StringRef& state);
    void UpdateRunBlend(float speed);
    void UpdateTrails(float fastWeight);
    void UpdateFollowEffects();
    void UpdateBlink(float blinkTimer);
    void SetBodyRenderers(bool on);
    void SetBallRenderers(bool on);
    void StopTrails();
    void SpawnEffect(const sr::Ref<OrvanEngine::ParticleSystem>& effect, bool registerWithRun,
                     OrvanEngine::Vector3 offset);
    void BuildFlourishLists();
    void AssignLayers();
    // The tracker speed, against the spline's direction negated; 0 without
    // a tracker.
    float TrackerSpeed();
    void Spin(float speed, float circumference);
    sr::Ref<OrvanEngine::AnimationState> RequireState(const StringRef& name);

    sr::Coro PlayAndWait(StringRef name, bool clamp);
    sr::Coro CurlSequence();
    sr::Coro BallRollSequence();
    sr::Coro ExcursionSequence();
    sr::Coro ExcursionMove(sr::Ref<OrvanEngine::Transform> target, float outTime, float backTime);
    sr::Coro WeightFade(StringRef name, float duration, float target);
    sr::Coro HoldClipSequence();
    sr::Coro HighJumpSequence();
    sr::Coro EnterLoopSequence();
    sr::Coro TimedJumpSequence(float airTime);
    sr::Coro LandingSequence(float deadline);

    SR_PRIVATE_FIELD(int32_t, FormState) = 0;
    SR_PRIVATE_FIELD(float, BlinkTime) = 0;
    SR_PRIVATE_FIELD(bool, BlinkHidden) = false;
    SR_PRIVATE_FIELD(bool, BlinkBallOnly) = false;
};

}  // namespace Game
