#include "Game/Hero/CharacterAnimationControl.h"

#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/EffectRegistry.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Framework/EventBus.h"
#include "Game/Track/RunObjectRegistry.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/SkinnedMeshRenderer.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/WrapMode.h"
#include "Game/Hero/FollowEffect.h"

using namespace OrvanEngine;

namespace Game {
namespace {

// The twelve events the control listens to.
constexpr EventId kEvents[] = {
    Events::GameFlowStateSettled, Events::SpawnableSignal,   Events::FellOutOfWorld,     Events::SpringLaunched,
    Events::TutorialSignalC,      Events::TutorialMotionSignal, Events::MotionPlanTimed, Events::MotionPlanStarted,
    Events::MotionPlanFinished,   Events::CharacterLoaded,   Events::PlayerDown,         Events::MotionStepReached};

bool StartsWith(const sr::Ref<System::String>& text, std::string_view prefix) {
    return text->ToUtf8().starts_with(prefix);
}

}  // namespace

void CharacterAnimationControl::Construct() {
    ScriptBehaviour::Construct();
    FollowEffectA = sr::New<FollowEffect>();
    FollowEffectB = sr::New<FollowEffect>();
    FollowEffectC = sr::New<FollowEffect>();
    JumpLaunch = sr::New<VariantSet>();
    ExcursionClips = sr::New<ClipSet>();
    JumpRise = sr::New<VariantSet>();
    JumpAir = sr::New<VariantSet>();
    JumpPreLand = sr::New<VariantSet>();
    Random = sr::New<System::Random>();
}

void CharacterAnimationControl::Awake() {
    const sr::Ref<System::Object> self(this);
    for (EventId name : kEvents) EventBus::Listen(name, self);
    if (BodyRoot != nullptr) Animation = BodyRoot->GetComponentInChildren<OrvanEngine::Animation>();
    if (BallRenderer != nullptr) {
        auto details = BallRenderer->GetComponentsInChildren<SkinnedMeshRenderer>();
        if (details->Length() > 0) BallDetailRenderer = (*details)[0];
    }
    // The ball's collider is the first one; the body's the first of another kind.
    auto colliders = GetComponents<Collider>();
    for (int32_t i = 0; i < colliders->Length(); ++i) {
        const sr::Ref<Collider>& collider = (*colliders)[i];
        if (BallCollider == nullptr)
            BallCollider = collider;
        else if (BodyCollider == nullptr && collider->GetClass() != BallCollider->GetClass())
            BodyCollider = collider;
    }
    if (BallCollider != nullptr) BallCollider->set_enabled(false);
    if (BodyCollider != nullptr) BodyCollider->set_enabled(true);
    for (const sr::Ref<FollowEffect>& follow : {FollowEffectA, FollowEffectB, FollowEffectC}) follow->Stop();
    BlinkTime = 0;
    BlinkHidden = false;
    FormState = 0;
}

void CharacterAnimationControl::Start() {
    BuildFlourishLists();
    AssignLayers();
}

void CharacterAnimationControl::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void CharacterAnimationControl::BuildFlourishLists() {
    FlourishLists = FlourishArray::New(4);
    if (Animation == nullptr || FlourishPrefix == nullptr) return;
    const std::string prefix = FlourishPrefix->ToUtf8();
    for (int32_t i = 0; i < Animation->GetStateCount(); ++i) {
        sr::Ref<AnimationState> state = Animation->GetStateAtIndex(i);
        const StringRef name = state->get_name();
        if (name->ToUtf8().find(prefix) == std::string::npos) continue;
        const int32_t group = StartsWith(name, kFlourishGroupPrefixA)   ? 3
                              : StartsWith(name, kFlourishGroupPrefixB) ? 1
                              : StartsWith(name, kFlourishGroupPrefixC) ? 0
                                                                        : 2;
        if ((*FlourishLists)[group] == nullptr) (*FlourishLists)[group] = StringList::New();
        (*FlourishLists)[group]->Add(name);
        state->set_layer(2);
    }
}

void CharacterAnimationControl::AssignLayers() {
    if (Animation == nullptr) return;
    auto toLayerOne = [this](const StringRef& name) {
        if (name == nullptr) return;
        if (sr::Ref<AnimationState> state = Animation->get_Item(name); state != nullptr) state->set_layer(1);
    };
    for (const StringRef& name : {SideStepStateA, SideStepStateB, RestState, CurlState, UncurlState, LoopActionState,
                                  ActionStateB, LandingState})
        toLayerOne(name);
    if (TrickStates != nullptr)
        for (int32_t i = 0; i < TrickStates->Length(); ++i) toLayerOne((*TrickStates)[i]);
    for (const sr::Ref<VariantSet>& set : {JumpAir, JumpRise, JumpLaunch, JumpPreLand}) {
        if (set == nullptr) continue;
        for (const StringRef& name : {set->Default, set->VariantA, set->VariantB, set->VariantC}) toLayerOne(name);
    }
}

sr::Ref<AnimationState> CharacterAnimationControl::RequireState(const StringRef& name) {
    sr::Ref<AnimationState> state = Animation->get_Item(name != nullptr ? name : sr::Str(""));
    if (state == nullptr)
        throw sr::Error<System::NullReferenceException>("CharacterAnimationControl: no animation state " +
                                                        (name != nullptr ? name->ToUtf8() : std::string()));
    return state;
}

CharacterAnimationControl::StringRef CharacterAnimationControl::CurrentVariant(const sr::Ref<VariantSet>& set) const {
    if (ModeA) return set->VariantA;
    if (ModeB) return set->VariantB;
    if (ModeC) return set->VariantC;
    return set->Default;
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
    auto renderers = BodyRoot->GetComponentsInChildren<Renderer>();
    for (int32_t i = 0; i < renderers->Length(); ++i) (*renderers)[i]->set_enabled(on);
}

void CharacterAnimationControl::SetBallRenderers(bool on) {
    BallRenderer->set_enabled(on);
    if (BallDetailRenderer != nullptr) BallDetailRenderer->set_enabled(on);
}

void CharacterAnimationControl::SetBallForm(bool ball) {
    if (get_IsBall() == ball) return;
    SetBodyRenderers(!ball);
    SetBallRenderers(ball);
    if (ball && BallDetailRenderer != nullptr)
        if (sr::Ref<Transform> parent = BallDetailRenderer->get_transform()->get_parent(); parent != nullptr)
            if (sr::Ref<OrvanEngine::Animation> spin = parent->GetComponent<OrvanEngine::Animation>(); spin != nullptr)
                spin->Play();
    if (ball)
        StopTrails();
    else
        SetBallCollider(false);
}

void CharacterAnimationControl::SetBallCollider(bool on) {
    BallCollider->set_enabled(on);
    BodyCollider->set_enabled(!on);
}

void CharacterAnimationControl::ResetForState(int32_t state) {
    if (state == 3) return;
    StopAllCoroutines();
    Animation->Stop();
    if (state == 2) ResetRunCycles();
    SetBallRenderers(true);
    SetBallForm(false);
    BlinkTime = 0;
    BlinkHidden = false;
    FormState = 0;
    ModeA = ModeB = ModeC = false;
    StopTrails();
}

void CharacterAnimationControl::ResetAll() {
    StopAllCoroutines();
    Animation->Stop();
    ResetRunCycles();
    SetBallRenderers(true);
    SetBallForm(false);
    if (FormState == 1) FormState = 2;
}

void CharacterAnimationControl::StartCurl() {
    if (get_IsBall()) return;
    StopAllCoroutines();
    if (sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
        tracking != nullptr && tracking->get_BlinkTimer() > 0)
        BlinkBallOnly = true;
    StartCoroutine(CurlSequence());
}

void CharacterAnimationControl::StopCurl() {
    Animation->Stop();
    SetBallForm(false);
    BlinkBallOnly = false;
}

void CharacterAnimationControl::EndBallForm() {
    SetBallForm(false);
    BlinkBallOnly = false;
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

void CharacterAnimationControl::PlayRest() {
    SetBallForm(false);
    if (Animation->IsPlaying(RestState)) return;
    StopAllCoroutines();
    sr::Ref<AnimationState> rest = RequireState(RestState);
    SetClipSpeed(RestState, 1.f);
    rest->set_normalizedTime(0.f);
    Animation->CrossFade(RestState, 0.f);
}

void CharacterAnimationControl::PlayRestNow() {
    StopAllCoroutines();
    PlayRest();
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
    SetClipSpeed(nextName, 1.f);
    const float length = next->get_length();
    sr::Ref<CharacterHandling> handling = PlayerCharacter::get_Handling();
    const float sideStepTime = handling != nullptr ? handling->SideStepTime : 0.f;
    // The clip stretched over its share of the side step (stopped, not
    // infinitely fast, without a side-step time).
    SetClipSpeedRatio(nextName, sideStepTime * SideStepTimeScale, length);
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
    SpawnEffect(TrickEffect, true, Vector3(0, 0.5f, 0));
    return state->get_length();
}

void CharacterAnimationControl::CrossFadeRandom(int32_t list) {
    const sr::Ref<StringList>& names = (*FlourishLists)[list];
    Animation->CrossFade((*names)[Random->Next(names->get_Count())], kActionFade);
}

void CharacterAnimationControl::SetClipSpeed(const StringRef& name, float speed) { RequireState(name)->set_speed(speed); }

void CharacterAnimationControl::SetClipSpeedRatio(const StringRef& name, float a, float b) {
    SetClipSpeed(name, a == 0.f ? 0.f : b / a);
}

void CharacterAnimationControl::StartExcursion() {
    if (SequenceLock) return;
    StopAllCoroutines();
    StartCoroutine(ExcursionSequence());
}

void CharacterAnimationControl::StartJump(int32_t kind) {
    StopAllCoroutines();
    SetBallForm(false);
    ModeA = kind == 2;
    ModeB = kind == 6;
    ModeC = false;
    Animation->Stop();
    RequireState(CurrentVariant(JumpAir))->set_wrapMode(WrapMode::Loop);
    Animation->Play(CurrentVariant(JumpLaunch));
}

void CharacterAnimationControl::StartHighJump() {
    StopAllCoroutines();
    SetBallForm(false);
    ModeB = false;
    ModeC = true;
    StartCoroutine(HighJumpSequence());
}

void CharacterAnimationControl::PlayHoldClip() {
    StopAllCoroutines();
    SetBallForm(false);
    StartCoroutine(HoldClipSequence());
}

void CharacterAnimationControl::PlayEnterAndLoop() {
    StopAllCoroutines();
    SetBallForm(false);
    StartCoroutine(EnterLoopSequence());
}

void CharacterAnimationControl::FadeWeight(const StringRef& state, float time, float weight) {
    StartCoroutine(WeightFade(state, time, weight));
}

void CharacterAnimationControl::PlayLandingEffect() { FollowEffectC->Play(); }

void CharacterAnimationControl::SpawnEffect(const sr::Ref<ParticleSystem>& effect, bool registerWithRun, Vector3 offset) {
    if (effect == nullptr) return;
    if (registerWithRun) RunObjectRegistry::Register(effect->get_gameObject());
    EffectRegistry::Play(effect);
    const sr::Ref<Transform> transform = effect->get_transform();
    transform->set_position(get_transform()->get_position() + offset);
    transform->set_rotation(get_transform()->get_rotation());
}

void CharacterAnimationControl::PlayBurst() {
    SpawnEffect(BurstEffect, false, Vector3(0, 0.1f, 0));
    if (sr::Ref<CharacterAudioControl> audio = PlayerCharacter::get_AudioControl(); audio != nullptr)
        audio->PlayBurstSound();
    if (BurstEffect != nullptr) BurstEffect->get_transform()->set_rotation(Quaternion::Euler(270, 0, 0));
    SetBodyRenderers(false);
    FormState = 1;
}

void CharacterAnimationControl::RestoreBody() {
    if (sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
        tracking != nullptr && tracking->get_HoldFlag())
        return;
    SetBodyRenderers(true);
    SetBallForm(false);
}

void CharacterAnimationControl::PlayBoostEffect(bool flag) {
    const sr::Ref<ParticleSystem>& effect = flag ? BoostEffectB : BoostEffectA;
    if (effect != nullptr) EffectRegistry::Play(effect);
}

void CharacterAnimationControl::PlayBodyParticles() {
    if (TrailA == nullptr || TrailB == nullptr || !TrailA->get_gameObject()->get_activeInHierarchy() ||
        TrailA->get_isPlaying())
        return;
    TrailA->Play();
    TrailB->Play();
}

void CharacterAnimationControl::StopTrails() {
    if (TrailA == nullptr || TrailB == nullptr || !TrailA->get_gameObject()->get_activeInHierarchy() ||
        !TrailA->get_isPlaying())
        return;
    TrailA->Stop();
    TrailB->Stop();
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
        SetBallRenderers(!hidden);
    } else {
        SetBodyRenderers(!hidden);
        if (get_IsBall()) {
            BlinkBallOnly = false;
            SetBallRenderers(false);
        }
    }
    BlinkHidden = hidden;
}

float CharacterAnimationControl::TrackerSpeed() {
    sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
    if (tracking == nullptr) return 0.f;
    float speed = tracking->get_TrackerSpeed();
    sr::Ref<SplineTracker> tracker = tracking->get_Tracker();
    if (tracker != nullptr && tracker->get_Reversed()) speed = -speed;
    return speed;
}

void CharacterAnimationControl::UpdateRunBlend(float speed) {
    if (!Animation->get_isPlaying()) ResetRunCycles();
    sr::Ref<AnimationState> slow = RequireState(RunSlowState);
    sr::Ref<AnimationState> fast = RequireState(RunFastState);
    const bool ball = get_IsBall();
    slow->set_speed(ball ? 0.f : speed / RunSlowSpeedDivisor);
    fast->set_speed(ball ? 0.f : speed / RunFastSpeedDivisor);
    for (const StringRef& name : {UncurlState, CurlState})
        if (name != nullptr)
            if (sr::Ref<AnimationState> state = Animation->get_Item(name); state != nullptr)
                state->set_speed(slow->get_speed());
    const float b = SlowWeightAt(speed);
    slow->set_weight(b);
    fast->set_weight(1.f - b);
}

void CharacterAnimationControl::UpdateTrails(float fastWeight) {
    if (CharacterSelection::get_DefaultCharacter() != 4 || get_IsBall()) return;
    auto enabled = [this](const StringRef& name) {
        sr::Ref<AnimationState> state = name != nullptr ? Animation->get_Item(name) : nullptr;
        return state != nullptr && state->get_enabled();
    };
    if (enabled(RunFastState) && !enabled(CurrentVariant(JumpPreLand)) && !enabled(CurrentVariant(JumpAir)) &&
        fastWeight > 0.5f)
        PlayBodyParticles();
    else
        StopTrails();
}

void CharacterAnimationControl::UpdateFollowEffects() {
    const float h = PlayerCharacter::get_SplineTracker()->get_HeldSegmentHeight();
    const sr::Ref<Transform> own = get_transform();
    FollowEffectC->Update(2, own, h);
    FollowEffectA->Update(!get_IsBall() || h != 0 ? 1 : 0, own, h);
    FollowEffectB->Update(get_IsBall() ? 0 : 1, BallRenderer->get_transform(), h);
}

void CharacterAnimationControl::Update() {
    sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
    if (tracking == nullptr) return;
    if (FormState == 2) {
        SetBallRenderers(true);
        SetBallForm(false);
        FormState = 0;
    }
    const float speed = TrackerSpeed();
    UpdateRunBlend(speed);
    UpdateTrails(1.f - SlowWeightAt(speed));
    UpdateFollowEffects();
    UpdateBlink(tracking->get_BlinkTimer());
}

}  // namespace Game
