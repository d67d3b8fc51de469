#include "Game/Tutorial/TutorialBossController.h"
#include "Game/Boss/BossMotion.h"
#include "Game/Boss/BossVisuals.h"
#include "Game/Framework/ObjectNames.h"

#include <cmath>

#include "Game/Cameras/CameraManager.h"
#include "Game/Audio/MusicDirector.h"
#include "Game/Scene/SceneSwitcher.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Progress/StatEvents.h"
#include "Game/Boss/BossAnimator.h"
#include "Game/Boss/BossAudio.h"
#include "Game/Boss/BossEncounter.h"
#include "Game/Enemies/EnemyNames.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Settings/TimeScaleControl.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Matrix4x4.h"
#include "ScriptAPI/Time.h"
#include "Game/Tutorial/TutorialSequencer.h"

namespace Game {

using OrvanEngine::Mathf;
using OrvanEngine::Quaternion;
using OrvanEngine::Vector3;

namespace {

float DeltaTime() { return OrvanEngine::Time::get_deltaTime(); }

// The time of a curve's last key, 0 without keys.
float LastKey(const sr::Ref<OrvanEngine::AnimationCurve>& curve) {
    return curve != nullptr && curve->get_length() > 0 ? (*curve->get_keys())[curve->get_length() - 1].get_time() : 0.f;
}

sr::Ref<OrvanEngine::Transform> HeroTransform() {
    const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    return hero != nullptr ? hero->get_transform() : nullptr;
}

}  // namespace

void TutorialBossController::Start() {
    motion = GetComponent<BossMotion>();
    animator = GetComponent<BossAnimator>();
    visuals = GetComponent<BossVisuals>();
    audio = GetComponent<BossAudio>();
    for (const sr::Ref<GestureDrill>& drill : *drills) {
        if (drill == nullptr || drill->childName == nullptr) continue;
        drill->target = get_transform()->Find(drill->childName);
    }
}

void TutorialBossController::OnEnable() {
    EventBus::Listen<Events::GestureAttempted>(sr::Ref<System::Object>(this));
    const sr::Ref<OrvanEngine::GameObject> found =
        OrvanEngine::GameObject::Find(sr::Str(SceneSwitcher::get_CurrentZone() == 1 ? ObjectNames::DrillAnchorAltObject : ObjectNames::DrillAnchorObject));
    anchor = found != nullptr ? found->get_transform() : nullptr;
    BeginTutorial();
}

void TutorialBossController::OnDisable() {
    StopAllCoroutines();
    TimeScaleControl::SetFactor4(1.f);
    EventBus::RemoveAllListeners(sr::Ref<System::Object>(this));
}

void TutorialBossController::BeginTutorial() {
    drillIndex = -1;
    noMistake = true;
    arrived = finished = defeated = failed = false;
    if (const sr::Ref<OrvanEngine::Transform> model = PlayerCharacter::get_ModelTransform(); model != nullptr)
        heroHoverBase = model->get_localPosition();
    StartCoroutine(Run());
}

sr::Ref<GestureDrill> TutorialBossController::CurrentDrill() const {
    return drillIndex >= 0 && drillIndex < drills->get_Count() ? (*drills)[drillIndex] : nullptr;
}

int32_t TutorialBossController::ReactionSlot(int32_t kind) {
    return kind == 0 ? int32_t(BossAnimation::ReactionTap)
           : kind == 1 ? int32_t(BossAnimation::ReactionSwipe)
           : kind == 2 ? int32_t(BossAnimation::ReactionSpin)
                       : int32_t(BossAnimation::Idle);
}

int32_t TutorialBossController::FailureSlot(int32_t kind) {
    return kind == 0 ? int32_t(BossAnimation::FailureTap)
           : kind == 1 ? int32_t(BossAnimation::FailureSwipe)
           : kind == 2 ? int32_t(BossAnimation::FailureSpin)
                       : int32_t(BossAnimation::Idle);
}

bool TutorialBossController::IsWindowOpen() const {
    const sr::Ref<TutorialSequencer> sequencer = TutorialSequencer::get_Instance();
    const sr::Ref<SequenceStep> step = sequencer != nullptr ? sequencer->CurrentStep() : nullptr;
    return preDelay <= 0 && windowLeft > 0 && step != nullptr && step->CurrentItem() != nullptr;
}

void TutorialBossController::OnGestureAttempted(float timing, int32_t gesture) {
    if (!IsWindowOpen()) return;
    windowLeft = 0;
    if (gesture == expectedGesture && timing >= goodTiming) {
        reward = Mathf::Lerp(1.f, 2.f, (1.f - goodTiming) / timing);
        ReactToGoodAttempt();
        return;
    }
    noMistake = false;
}

void TutorialBossController::ReactToGoodAttempt() {
    if (const sr::Ref<GestureDrill> drill = CurrentDrill(); drill != nullptr) {
        reactionDelay = drill->reactionDelay;
        slowDuration = drill->slowDuration;
    }
    reactionElapsed = 0;
    if (const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker(); hero != nullptr)
        hero->get_gameObject()->SendMessage(sr::Str(GoodAttemptMessage),
                                           OrvanEngine::SendMessageOptions::NoReceiverRequired);
    if (audio != nullptr) audio->PlayGoodAttempt();
    if (drillIndex == 2) EventBus::Send<Events::TutorialCue>(0.5f);
    if (animator != nullptr) animator->PlayAll(ReactionSlot(drillIndex), timeFactor);
}

bool TutorialBossController::TakeItem(const sr::Ref<SequenceStep>& step) {
    const sr::Ref<DrillItem> item = step != nullptr ? step->CurrentItem() : nullptr;
    if (item == nullptr) return false;
    preDelay = item->preDelay;
    windowTime = windowLeft = item->window;
    postDelay = item->postDelay;
    expectedGesture = item->expectedGesture;
    reactionDelay = slowDuration = reactionElapsed = 0;
    ++drillIndex;
    EventBus::Send<Events::TutorialDrillStarted>(CurrentDrill());
    if (preDelay <= 0) EventBus::Send<Events::TutorialWindowOpened>();
    return true;
}

bool TutorialBossController::CountDown(float dt) {
    if (reactionDelay > 0 || slowDuration > 0) reactionElapsed += dt;
    if (preDelay > 0) {
        preDelay -= dt;
        if (preDelay <= 0) EventBus::Send<Events::TutorialWindowOpened>();
    } else if (windowLeft > 0) {
        windowLeft -= dt;
        if (windowLeft <= 0) {
            noMistake = false;
            EventBus::Send<Events::TutorialWindowMissed>();
        }
    } else if (reactionDelay > 0) {
        reactionDelay -= dt;
        if (reactionDelay <= 0) PlayReaction();
    } else if (slowDuration > 0) {
        slowDuration -= dt;
    } else if (postDelay > 0) {
        postDelay -= dt;
    } else {
        return false;
    }
    return true;
}

float TutorialBossController::SlowFactor() const {
    const sr::Ref<GestureDrill> drill = CurrentDrill();
    if (reactionDelay > 0 || slowDuration <= 0 || drill == nullptr || drill->slowCurve == nullptr) return 1.f;
    return drill->slowCurve->Evaluate(reactionElapsed);
}

void TutorialBossController::PlayReaction() {
    EventBus::Send<Events::TutorialGestureScored>(reward, drillIndex);
    const sr::Ref<OrvanEngine::GameObject> model = PlayerCharacter::get_ModelObject();
    if (audio != nullptr && drillIndex >= 0 && drillIndex <= 2 && model != nullptr && model->get_activeInHierarchy())
        audio->PlayGestureReaction(drillIndex);
    if (visuals == nullptr) return;
    if (drillIndex == 2) {
        visuals->StartFlash(0);
        visuals->PlayExtraParticles();
    }
    visuals->PlayGestureParticles(drillIndex);
}

void TutorialBossController::VoiceDrill() {
    if (noMistake) {
        if (audio != nullptr) audio->PlayPraise();
        return;
    }
    StartCoroutine(sr::Str(MistakeRoutineName));
}

sr::Coro TutorialBossController::VoiceMistake() {
    for (float left = 0.5f; left > 0; left -= DeltaTime()) co_yield nullptr;
    if (audio != nullptr) audio->PlayMistake();
    EventBus::Send<Events::TutorialMistakeVoiced>();
}

void TutorialBossController::HoldBeforeHero() {
    const sr::Ref<OrvanEngine::Transform> hero = HeroTransform();
    if (hero != nullptr && motion != nullptr)
        motion->MoveTo(bossHovering, true, hero->get_position() + hero->get_rotation() * arrivalEnd);
}

void TutorialBossController::HandBackToLane() {
    const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    if (hero == nullptr || motion == nullptr) return;
    BossMotionTarget lane = motion->target;
    lane.position = Vector3(arrivalEnd.x, arrivalEnd.y, 0);
    lane.followLane = true;
    lane.lane = hero->GetLane();
    lane.distanceAhead = arrivalEnd.z;
    lane.duration = 0.5f;
    motion->SetTarget(lane, bossHovering);
}

void TutorialBossController::Update() {
    // Between its arrival and the drills' end the boss keeps its place
    // before the running hero.
    if (arrived && !finished) HoldBeforeHero();
    const sr::Ref<OrvanEngine::Transform> model = PlayerCharacter::get_ModelTransform();
    if (model != nullptr && anchor != nullptr) model->set_position(anchor->get_position());
    const sr::Ref<TutorialSequencer> sequencer = TutorialSequencer::get_Instance();
    const sr::Ref<SequenceStep> step = sequencer != nullptr ? sequencer->CurrentStep() : nullptr;
    TimeScaleControl::SetFactor4(step != nullptr && step->CurrentItem() != nullptr ? SlowFactor() : 1.f);
    HoverHero(DeltaTime());
}

void TutorialBossController::HoverHero(float dt) {
    const sr::Ref<OrvanEngine::Transform> model = PlayerCharacter::get_ModelTransform();
    if (model == nullptr) return;
    if (reactionDelay > 0 || slowDuration > 0) {
        heroHoverWeight = 0;
        heroHoverBase = model->get_localPosition();
        return;
    }
    if (heroHovering && heroHoverWeight < 1) heroHoverWeight += dt * heroHoverFadeSpeed;
    if (!heroHovering && heroHoverWeight > 0) heroHoverWeight -= dt * heroHoverFadeSpeed;
    heroHoverWeight = Mathf::Clamp01(heroHoverWeight);
    heroHoverPhase = heroHoverPhase + heroHoverFrequency * dt;
    const Vector3 wobble(heroHoverAmplitude.x * std::cos(heroHoverPhase.x),
                         heroHoverAmplitude.y * std::cos(heroHoverPhase.y),
                         heroHoverAmplitude.z * std::cos(heroHoverPhase.z));
    model->set_localPosition(heroHoverBase + wobble * heroHoverWeight);
}

void TutorialBossController::LateUpdate() { DrawRing(); }

void TutorialBossController::DrawRing() {
    const sr::Ref<GestureDrill> drill = CurrentDrill();
    if (ringMesh == nullptr || drill == nullptr || drill->target == nullptr || windowLeft <= 0 || windowTime <= 0)
        return;
    const sr::Ref<OrvanEngine::Camera> camera = OrvanEngine::Camera::get_main();
    const Vector3 at = drill->target->get_position();
    Vector3 towards = camera != nullptr ? camera->get_transform()->get_position() - at : Vector3::get_back();
    if (towards == Vector3::get_zero()) towards = Vector3::get_back();
    towards = towards.get_normalized();
    const float scale = Mathf::Lerp(ringScaleMin, ringScaleMax, Mathf::Clamp01(windowLeft / windowTime));
    const float turn = 360.f * OrvanEngine::Time::get_realtimeSinceStartup();
    const Quaternion facing = Quaternion::LookRotation(towards * -1.f, Vector3::get_up());
    OrvanEngine::Color colour = ringColor;
    colour.a = ringAlpha;
    int32_t sign = 1;
    for (const sr::Ref<OrvanEngine::Material>& material : {ringMaterialA, ringMaterialB}) {
        if (material != nullptr) {
            material->set_renderQueue(kRingQueue);
            material->SetColor(sr::Str("_TintColor"), colour);
            const Quaternion spin = Quaternion::AngleAxis(float(sign) * turn, towards) * facing;
            OrvanEngine::Graphics::DrawMesh(ringMesh, OrvanEngine::Matrix4x4::TRS(at, spin, Vector3(scale, scale, scale)),
                                            material, get_gameObject()->get_layer());
        }
        sign = -sign;
    }
}

sr::Coro TutorialBossController::RunDrills() {
    const sr::Ref<SequenceStep> step = TutorialSequencer::get_Instance()->CurrentStep();
    if (step == nullptr) co_return;
    step->StartItems();
    for (bool more = TakeItem(step); more;) {
        co_yield nullptr;
        if (CountDown(DeltaTime() * timeFactor)) continue;
        VoiceDrill();
        step->NextItem();
        more = TakeItem(step);
    }
    if (const sr::Ref<OrvanEngine::Transform> model = PlayerCharacter::get_ModelTransform(); model != nullptr)
        model->set_localPosition(heroHoverBase);
}

sr::Coro TutorialBossController::Arrive() {
    const sr::Ref<OrvanEngine::Transform> hero = HeroTransform();
    if (hero == nullptr || motion == nullptr) co_return;
    if (animator != nullptr) animator->PlayAll(int32_t(BossAnimation::ArrivalStart));
    motion->FaceDirection(false, hero->get_rotation() * (arrivalEnd - arrivalStart));
    BossMotionTarget start;
    start.position = hero->get_position() + hero->get_rotation() * arrivalStart;
    start.duration = 0.1f;
    start.rotation = hero->get_rotation() * Quaternion::AngleAxis(180.f, Vector3::get_up());
    motion->SetTarget(start, bossHovering, true);
    co_yield nullptr;
    if (animator != nullptr) animator->PlayAll(int32_t(BossAnimation::Arrival));
    if (audio != nullptr) audio->PlayArrival();
    const float last = LastKey(arrivalPath);
    for (float t = 0; t <= last; t += DeltaTime()) {
        const float along = arrivalPath != nullptr ? arrivalPath->Evaluate(t) : 1.f;
        motion->MoveTo(bossHovering, true,
                       hero->get_position() + hero->get_rotation() * Vector3::Lerp(arrivalStart, arrivalEnd, along));
        co_yield nullptr;
    }
    arrived = true;
    EventBus::Send<Events::TutorialBossArrived>();
    while (animator != nullptr && animator->IsBodyPlaying(int32_t(BossAnimation::Arrival))) co_yield nullptr;
}

sr::Coro TutorialBossController::Hide(int32_t slot) {
    while (animator != nullptr && animator->IsBodyPlaying(slot)) co_yield nullptr;
    if (visuals == nullptr) co_return;
    if (visuals->lane0Light != nullptr)
        while (visuals->lane0Light->get_isVisible()) co_yield nullptr;
    visuals->Visible = false;
}

sr::Coro TutorialBossController::Succeed() {
    const int32_t slot = int32_t(BossAnimation::ReactionSpin);
    StartCoroutine(Hide(slot));
    while (animator != nullptr && animator->IsTertiaryPlaying(slot)) co_yield nullptr;
    defeated = true;
    EventBus::Send<Events::TutorialBossDefeated>();
}

sr::Coro TutorialBossController::Fail() {
    EventBus::Send<Events::TutorialFailureStarted>();
    if (const sr::Ref<CameraManager> cameras = CameraManager::get_Instance(); cameras != nullptr)
        cameras->StartFailureMove(10, failureCameraA, failureCameraB, failureCameraC, failureCameraD);
    if (audio != nullptr) audio->PlayFailureStart();
    for (float left = failureDelay; left > 0; left -= DeltaTime()) co_yield nullptr;
    const int32_t slot = FailureSlot(drillIndex);
    if (animator != nullptr) animator->PlayAll(slot);
    StartCoroutine(Hide(slot));
    if (audio != nullptr) audio->PlayFailure();
    while (animator != nullptr && animator->IsTertiaryPlaying(slot)) co_yield nullptr;
    failed = true;
}

sr::Coro TutorialBossController::Run() {
    if (visuals != nullptr) visuals->Visible = false;
    heroHovering = true;
    co_yield nullptr;
    while (TutorialSequencer::get_Instance() == nullptr || PlayerCharacter::get_ModelObject() == nullptr)
        co_yield nullptr;
    for (float wait = introWait; wait > 0; wait -= DeltaTime()) co_yield nullptr;
    if (visuals != nullptr) visuals->Visible = true;
    EventBus::Send<Events::TutorialBossShown>();
    co_yield StartCoroutine(Arrive());
    co_yield StartCoroutine(RunDrills());
    heroHovering = false;
    if (noMistake) {
        EventBus::Send<Events::TutorialDrillsPassed>();
        co_yield StartCoroutine(Succeed());
    } else {
        EventBus::Send<Events::TutorialCue>(2.f);
        co_yield StartCoroutine(Fail());
    }
    finished = true;
    // Back on a lane, the boss can run up and leave.
    HandBackToLane();
    if (const sr::Ref<TutorialSequencer> sequencer = TutorialSequencer::get_Instance(); sequencer != nullptr)
        sequencer->Advance();
    // The drill step is over: the hero's aiming at the top of the boss's
    // spring ends with it, done when every window was met, else timed out.
    if (noMistake)
        EventBus::Send<Events::TutorialAimStepDone>();
    else
        EventBus::Send<Events::TutorialAimTimeout>();
}

}  // namespace Game
