#include "Game/Boss/BossEncounter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Game/Boss/BossCameraRig.h"
#include "Game/Cameras/CameraManager.h"
#include "Game/Boss/BossAudio.h"
#include "Game/Boss/BossAnimator.h"
#include "Game/Boss/BossShots.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Tutorial/TutorialBossController.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Track/TrackPiece.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Mathf;
using OrvanEngine::Quaternion;
using OrvanEngine::Vector3;

void BossMotion::SetTarget(const BossMotionTarget& next, bool hovering, bool snapNow) {
    target = next;
    Hovering = hovering;
    snap = snapNow;
    rate = target.duration <= 0 ? std::numeric_limits<float>::max() : 1.f / target.duration;
    targetPending = true;
}

void BossMotion::MoveTo(bool hovering, bool snapNow, Vector3 position) {
    target.position = position;
    progress = 0;
    startPosition = pose.position;
    Hovering = hovering;
    snap = snapNow;
}

bool BossMotion::IsNear(float radius) const {
    return (target.position - pose.position).get_sqrMagnitude() <= radius * radius;
}

void BossMotion::FaceDirection(bool relativeToTracker, Vector3 direction) {
    if (direction == Vector3::get_zero()) return;
    pose.rotation = Quaternion::LookRotation(direction, Vector3::get_up());
    if (relativeToTracker && tracker != nullptr) pose.rotation = pose.rotation * tracker->get_Pose().rotation;
}

void BossMotion::OnEnable() {
    heroAdvanced = PlayerCharacter::NotifierDelegate::FromMethod(sr::Ref<BossMotion>(this), &BossMotion::OnHeroSample);
    PlayerCharacter::add_Notifier(heroAdvanced);
}

void BossMotion::OnDisable() {
    if (heroAdvanced != nullptr) PlayerCharacter::remove_Notifier(heroAdvanced);
    heroAdvanced = nullptr;
}

void BossMotion::OnHeroAdvanced(float moved) {
    if (tracker == nullptr || moved < 0) return;
    tracker->Advance(moved);
    tracker->RefreshPose();
    TrackDistance += moved;
}

void BossMotion::TakeOverTarget() {
    const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    if (!targetPending || hero == nullptr || hero->get_Tracker() == nullptr) return;
    Vector3 position = pose.position;
    if (tracker != nullptr) position = tracker->get_Pose().rotation * position + tracker->get_Pose().position;
    if (target.followLane) {
        const sr::Ref<SplineTracker> heroTracker = hero->get_Tracker();
        const sr::Ref<Spline> heroSpline = heroTracker->get_Spline();
        const sr::Ref<TrackPiece> piece = heroSpline != nullptr ? heroSpline->get_Piece() : nullptr;
        const sr::Ref<Spline> lane = piece != nullptr ? piece->GetLane(target.lane) : heroSpline;
        tracker = sr::New<SplineTracker>(heroTracker);
        tracker->PlaceAtNearest(lane, heroTracker->get_Pose().position, heroTracker->get_Speed());
        AdvanceSigned(*tracker, std::fabs(target.distanceAhead) > 1e-5f ? target.distanceAhead : 0.f);
        TrackDistance = hero->get_TrackDistance() + target.distanceAhead;
        const TransformPose on = tracker->get_Pose();
        position = Quaternion::Inverse(on.rotation) * (position - on.position);
    } else {
        tracker = nullptr;
        TrackDistance = 0;
    }
    pose.position = position;
    progress = 0;
    startPosition = pose.position;
    targetPending = false;
}

void BossMotion::Step(float dt) {
    TakeOverTarget();
    if (snap) {
        pose.position = target.position;
        pose.rotation = target.rotation;
        snap = false;
    } else {
        progress = std::clamp(progress + (rate >= std::numeric_limits<float>::max() ? 1.f : rate * dt), 0.f, 1.f);
        const float s = OrvanEngine::Mathf::SmoothStep(0, 1, progress);
        pose.position = Vector3::Lerp(startPosition, target.position, s);
        if (target.lookAtTarget) {
            const Vector3 ahead = target.position - pose.position;
            if (ahead != Vector3::get_zero())
                pose.rotation = Quaternion::LookRotation(ahead, pose.rotation * Vector3::get_up());
        } else if (tracker == nullptr) {
            pose.rotation = target.rotation;
        }
    }
    TransformPose world = pose;
    if (tracker != nullptr) {
        const TransformPose on = tracker->get_Pose();
        world.position = on.rotation * pose.position + on.position;
    }
    const sr::Ref<OrvanEngine::Transform> self = get_transform();
    self->set_position(world.position);
    self->set_rotation(world.rotation);
    if (const sr::Ref<BossEncounterDirector> director = BossEncounterDirector::get_Instance();
        director != nullptr && director->get_BossAnchor() != nullptr) {
        director->get_BossAnchor()->set_position(world.position);
        director->get_BossAnchor()->set_rotation(world.rotation);
    }
    if (Hovering && hoverWeight < 1) hoverWeight += dt * hoverFadeSpeed;
    if (!Hovering && hoverWeight > 0) hoverWeight -= dt * hoverFadeSpeed;
    hoverWeight = std::clamp(hoverWeight, 0.f, 1.f);
    hoverPhase = hoverPhase + hoverFrequency * dt;
    const Vector3 wobble(hoverAmplitude.x * std::cos(hoverPhase.x), hoverAmplitude.y * std::cos(hoverPhase.y),
                         hoverAmplitude.z * std::cos(hoverPhase.z));
    self->set_position(self->get_position() + self->TransformDirection(wobble * hoverWeight));
}

void BossMotion::Update() { Step(OrvanEngine::Time::get_deltaTime()); }

void BossVisuals::Awake() {
    renderers = GetComponentsInChildren<OrvanEngine::Renderer>(true);
    for (const sr::Ref<OrvanEngine::Renderer>& renderer : *renderers) {
        const sr::Ref<System::String> name = renderer->get_gameObject()->get_name();
        if (name == sr::Str(Lane0LightName)) lane0Light = renderer;
        if (name == sr::Str(Lane2LightName)) lane2Light = renderer;
    }
    SetRenderersVisible(false);
    Visible = false;
    aimingAttack = GetComponent<BossAimingAttack>();
}

void BossVisuals::SetRenderersVisible(bool on) {
    for (const sr::Ref<OrvanEngine::Renderer>& renderer : *renderers)
        if (renderer != nullptr) renderer->set_enabled(on);
    shown = on;
}

void BossVisuals::PlayArmFlash() {
    if (aimingAttack == nullptr) return;
    if (aimingAttack->Side == 0) Play(lane0ArmParticles);
    if (aimingAttack->Side == 1) Play(lane2ArmParticles);
}

void BossVisuals::PlayGestureParticles(int32_t kind) {
    if (kind >= 0 && kind < gestureParticles->get_Count()) Play((*gestureParticles)[kind]);
}

void BossVisuals::Step(float unscaledDt) {
    if (Visible != shown) SetRenderersVisible(Visible);
    flashTimer -= unscaledDt;
    bool lane0 = shown, lane2 = shown;
    if (flashTimer > 0) {
        // Counted from the flash's start, so that it opens with the lights on.
        const float elapsed = flashDuration - flashTimer;
        const bool on = static_cast<int32_t>(std::floor(elapsed * flashFrequency * 2 + 1e-4f)) % 2 == 0;
        if (flashTarget != 1) lane0 = on;
        if (flashTarget != 0) lane2 = on;
    }
    if (lane0Light != nullptr) lane0Light->set_enabled(lane0);
    if (lane2Light != nullptr) lane2Light->set_enabled(lane2);
}

void BossVisuals::Update() { Step(UnscaledTime::get_DeltaTime()); }

namespace {

// The hero's running speed and run distance, 0 without his tracker.
float HeroRunSpeed() {
    const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    return hero != nullptr && hero->get_Tracker() != nullptr ? hero->get_Tracker()->get_Speed() : 0.f;
}
float HeroRunDistance() {
    const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    return hero != nullptr ? hero->get_TrackDistance() : 0.f;
}
// The time of a curve's last key, 0 without keys.
float LastKeyTime(const sr::Ref<OrvanEngine::AnimationCurve>& curve) {
    return curve != nullptr && curve->get_length() > 0 ? (*curve->get_keys())[curve->get_length() - 1].get_time() : 0.f;
}
int32_t HeroLane() {
    const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    return hero != nullptr ? hero->GetLane() : 1;
}
// The lane's spline of the piece under the tracker's spline (that spline
// itself when it belongs to no piece).
sr::Ref<Spline> LaneSplineUnder(const sr::Ref<SplineTracker>& tracker, int32_t lane) {
    const sr::Ref<Spline> spline = tracker->get_Spline();
    const sr::Ref<TrackPiece> piece = spline != nullptr ? spline->get_Piece() : nullptr;
    return piece != nullptr ? piece->GetLane(lane) : spline;
}

}  // namespace

void BossAimingAttack::Awake() {
    motion = GetComponent<BossMotion>();
    animator = GetComponent<BossAnimator>();
}

void BossAimingAttack::BeginAttack(const sr::Ref<BeatList>& stepBeats, const sr::Ref<PoolKit::SpawnPool>& pool) {
    beats = stepBeats;
    reticulePool = pool;
    if (beats == nullptr || beats->get_Count() == 0) return;
    ++attacksBegun;
    StartCoroutine(Aim());
}

sr::Coro BossAimingAttack::Aim() {
    BossMotionTarget aim;
    aim.position = Vector3(0, aimHeight, 0);
    aim.followLane = true;
    aim.lane = 1;
    aim.distanceAhead = aimDistanceAhead;
    motion->SetTarget(aim, false, true);
    const float chance = DisobeyChance(PlayerStats::GetStat(Stats::TimeModeEntries));
    const auto random = sr::New<System::Random>();
    co_yield nullptr;
    while (motion->get_Tracker() == nullptr) co_yield nullptr;
    motion->FaceDirection(false, motion->get_Tracker()->get_Pose().rotation * Vector3::get_forward());
    motion->Hovering = true;
    const float speed = HeroRunSpeed();
    const float leadTime = laneChangeTime + settleTime;
    const float leadDistance = leadTime * speed;
    int32_t lastLane = -1;
    for (int32_t i = 0; i < beats->get_Count(); ++i) {
        const sr::Ref<AttackBeat> beat = (*beats)[i];
        if (beat->bossDistanceAhead != motion->get_DistanceAhead()) {
            BossMotionTarget moved = motion->target;
            moved.distanceAhead = beat->bossDistanceAhead;
            moved.duration = repositionTime;
            motion->SetTarget(moved, true);
            const float until = HeroRunDistance() + repositionTime * speed;
            while (HeroRunDistance() < until) co_yield nullptr;
        }
        const float d0 = HeroRunDistance();
        int32_t lane = NextLane(random, lastLane);
        if (random->NextDouble() <= chance) lane = HeroLane();
        lastLane = lane;
        const bool changed = lane != motion->get_Lane();
        float delay = beat->delay;
        if (i == 0 && animator != nullptr) delay += animator->GetClipLength(animator->AimInClip);
        if (changed) delay = std::max(delay, leadTime);
        if (animator != nullptr) animator->ScheduleShot(delay);
        const float fireDistance = d0 + speed * delay;
        if (changed)
            while (HeroRunDistance() < fireDistance - leadDistance) co_yield nullptr;
        BossMotionTarget slide = motion->target;
        slide.lane = lane;
        slide.duration = laneChangeTime;
        motion->SetTarget(slide, true);
        while (HeroRunDistance() < fireDistance) co_yield nullptr;
        Fire(lane);
    }
}

sr::Ref<Reticule> BossAimingAttack::Fire(int32_t lane) {
    const sr::Ref<SplineTracker> from = motion->get_Tracker();
    const sr::Ref<Spline> laneSpline = LaneSplineUnder(from, lane);
    const sr::Ref<OrvanEngine::Transform> instance = reticulePool->Spawn(reticulePrefab->get_transform());
    reticulePool->Despawn(instance, reticuleLifetime);
    TakeSide(lane);
    const sr::Ref<OrvanEngine::Transform> arm = Side == 1 ? rightArm : leftArm;
    const sr::Ref<Reticule> reticule = instance->GetComponent<Reticule>();
    reticule->Launch(from, laneSpline, arm->get_position(), reticuleHeight, reticuleSpeed, reticuleSpin);
    firedLanes->Add(lane);
    return reticule;
}

void BossAimingAttack::OnDisable() {
    StopAllCoroutines();
    if (const sr::Ref<BossAnimator> animator = GetComponent<BossAnimator>(); animator != nullptr) animator->Restart();
}

float BossAimingAttack::DisobeyChance(int32_t springs) const {
    return std::clamp(static_cast<float>(springs) / static_cast<float>(springsForFullChance), minDisobeyChance,
                      maxDisobeyChance);
}

int32_t BossAimingAttack::NextLane(const sr::Ref<System::Random>& random, int32_t lastLane, int32_t laneCount) {
    int32_t lane = random->Next(0, 3);
    if (lane == lastLane) lane = (lane + random->Next(1, 3)) % laneCount;
    return lane;
}

void BossEntrance::OnEnable() {
    finished = false;
    StartCoroutine(Fly());
}

sr::Coro BossEntrance::Fly() {
    const sr::Ref<BossMotion> motion = GetComponent<BossMotion>();
    if (motion == nullptr) co_return;
    BossMotionTarget start;
    start.position = startPosition;
    start.followLane = true;
    start.lane = 0;
    motion->SetTarget(start, hoverDuringEntrance, true);
    co_yield nullptr;
    motion->FaceDirection(true, endPosition - startPosition);
    const float last = LastKeyTime(path);
    const sr::Ref<BossAnimator> animator = GetComponent<BossAnimator>();
    const sr::Ref<BossAudio> audio = GetComponent<BossAudio>();
    bool flourished = false, roared = false;
    for (float t = 0; t <= last; t += OrvanEngine::Time::get_deltaTime()) {
        if (t > flourishTime && !flourished && animator != nullptr) animator->PlayAll(int32_t(BossAnimation::Flourish));
        flourished = flourished || t > flourishTime;
        if (t > roarTime && !roared && audio != nullptr) audio->PlayEntrance();
        roared = roared || t > roarTime;
        const float along = path != nullptr ? path->Evaluate(t) : 1.f;
        motion->MoveTo(hoverDuringEntrance, false, Vector3::Lerp(startPosition, endPosition, along));
        co_yield nullptr;
    }
    finished = true;
}

void BossExit::OnEnable() {
    lifted = blendedBack = false;
    StartCoroutine(Leave());
}

sr::Coro BossExit::Leave() {
    const sr::Ref<BossMotion> motion = GetComponent<BossMotion>();
    const sr::Ref<BossAnimator> animator = GetComponent<BossAnimator>();
    const float speed = HeroRunSpeed();
    const Vector3 liftStart = Vector3::get_up() * exitHeight;
    BossMotionTarget ahead;
    ahead.position = liftStart;
    ahead.duration = 1.f;
    ahead.followLane = true;
    ahead.lane = 1;
    ahead.distanceAhead = exitDistanceAhead;
    motion->SetTarget(ahead, hoverDuringExit);
    StartCoroutine(Cue(motion->TrackDistance + speed * cueTime));
    const float runUpEnd = motion->TrackDistance + speed * runUpTime;
    while (motion->TrackDistance < runUpEnd) co_yield nullptr;
    if (animator != nullptr) {
        animator->PlayAll(int32_t(BossAnimation::Exit));
        for (float left = animator->GetClipLength(int32_t(BossAnimation::Exit)); left > 0;
             left -= OrvanEngine::Time::get_deltaTime())
            co_yield nullptr;
    }
    if (const sr::Ref<CameraManager> cameras = CameraManager::get_Instance(); cameras != nullptr)
        cameras->BlendBack(cameraBlendTime);
    blendedBack = true;
    const float last = LastKeyTime(liftPath);
    for (float t = 0; liftPath != nullptr && t <= last; t += OrvanEngine::Time::get_deltaTime()) {
        const float lift = Mathf::Clamp01(liftPath->Evaluate(t));
        motion->MoveTo(false, false, Vector3::Lerp(liftStart, exitOffset, lift));
        co_yield nullptr;
    }
    lifted = true;
}

sr::Coro BossExit::Cue(float at) {
    const sr::Ref<BossMotion> motion = GetComponent<BossMotion>();
    while (motion->TrackDistance < at) co_yield nullptr;
    if (const sr::Ref<BossAudio> audio = GetComponent<BossAudio>(); audio != nullptr) audio->PlayExitCue();
}

void BossTargetBarrage::Awake() {
    motion = GetComponent<BossMotion>();
    animator = GetComponent<BossAnimator>();
    audio = GetComponent<BossAudio>();
}

void BossTargetBarrage::StartBarrage(float moveDuration) {
    StopAllCoroutines();
    StartCoroutine(Barrage(moveDuration));
    StartCoroutine(Opening());
}

sr::Coro BossTargetBarrage::Opening() {
    for (float left = openingDelay; left > 0; left -= OrvanEngine::Time::get_deltaTime()) co_yield nullptr;
    if (animator != nullptr) animator->PlayAll(int32_t(BossAnimation::BarrageOpening));
    if (audio != nullptr) audio->PlayBarrageStart();
}

void BossTargetBarrage::TurnAt(float progress) {
    const sr::Ref<SplineTracker> tracker = motion->get_Tracker();
    if (tracker == nullptr) return;
    const Vector3 ahead = tracker->get_Pose().rotation * Vector3::get_forward();
    const Vector3 along = Quaternion::LookRotation(ahead, Vector3::get_up()).get_eulerAngles();
    const Vector3 back = Quaternion::LookRotation(ahead * -1.f, Vector3::get_up()).get_eulerAngles();
    const float f = facingCurve != nullptr ? facingCurve->Evaluate(progress) : progress;
    motion->FaceDirection(false, Quaternion::Euler(Vector3::Lerp(along, back, f)) * Vector3::get_forward());
}

sr::Ref<System::Collections::Generic::List<int32_t>> BossTargetBarrage::WaveLanes(
    const sr::Ref<System::Random>& random, int32_t count, int32_t heroLane, int32_t laneCount) {
    auto lanes = System::Collections::Generic::List<int32_t>::New();
    if (count > 2) {
        for (int32_t lane = 0; lane < 3; ++lane) lanes->Add(lane);
        return lanes;
    }
    // Half of the waves aim at the hero's lane, the others at one of the two other lanes.
    int32_t first = heroLane;
    if (random->Next(0, 2) != 1) first = (heroLane + random->Next(1, 3)) % 3;
    lanes->Add(first);
    if (count == 2) lanes->Add((first + random->Next(1, 3)) % laneCount);
    return lanes;
}

sr::Coro BossTargetBarrage::Barrage(float moveDuration) {
    BossMotionTarget place;
    place.position = Vector3::get_up() * barrageHeight;
    place.duration = moveDuration;
    place.followLane = true;
    place.lane = 1;
    place.distanceAhead = barrageDistanceAhead;
    motion->SetTarget(place, true);
    co_yield nullptr;
    while (motion->get_Progress() < 1) {
        TurnAt(motion->get_Progress());
        co_yield nullptr;
    }
    TurnAt(1);
    if (waves == nullptr || waves->get_Count() == 0) co_return;
    const float speed = HeroRunSpeed();
    float base = motion->TrackDistance;
    const float shotLead = speed * (animator != nullptr ? animator->GetClipLength(int32_t(BossAnimation::ShotBoth)) : 0);
    const auto random = sr::New<System::Random>();
    for (int32_t w = 0; w < waves->get_Count(); ++w) {
        const sr::Ref<AttackBeat> wave = (*waves)[w];
        if (animator != nullptr)
            for (int32_t v = 0; v < wave->count; ++v) animator->ScheduleShot(wave->delay + float(v) * markerSpacing);
        const float throwDistance = base + speed * wave->delay;
        while (motion->TrackDistance < throwDistance - shotLead) co_yield nullptr;
        while (motion->TrackDistance < throwDistance) co_yield nullptr;
        const auto lanes = WaveLanes(random, wave->count, HeroLane());
        for (int32_t index = 0; index < lanes->get_Count(); ++index) ThrowMarker((*lanes)[index], index);
        base = throwDistance;
    }
}

sr::Ref<BossDropMarker> BossTargetBarrage::ThrowMarker(int32_t lane, int32_t index) {
    const sr::Ref<Spline> laneSpline = LaneSplineUnder(motion->get_Tracker(), lane);
    const sr::Ref<OrvanEngine::Transform> instance = markerPool->Spawn(markerPrefab->get_transform());
    markerPool->Despawn(instance, markerLifetime);
    const sr::Ref<BossDropMarker> marker = instance->GetComponent<BossDropMarker>();
    marker->Launch(laneSpline, throwPoint->get_position(), float(index) * markerSpacing,
                   float(2 - index) * markerSpacing);
    thrownLanes->Add(lane);
    return marker;
}

void BossEncounterDirector::Awake() {
    Instance = sr::Ref<BossEncounterDirector>(this);
    EventBus::Listen<Events::TutorialStepStarted>(sr::Ref<System::Object>(this));
}

void BossEncounterDirector::Start() {
    visuals = GetComponent<BossVisuals>();
    animator = GetComponent<BossAnimator>();
    audio = GetComponent<BossAudio>();
    aimingAttack = GetComponent<BossAimingAttack>();
    targetBarrage = GetComponent<BossTargetBarrage>();
    entrance = GetComponent<BossEntrance>();
    exit = GetComponent<BossExit>();
    tutorialBoss = GetComponent<TutorialBossController>();
    for (const sr::Ref<OrvanEngine::Behaviour>& phase :
         {sr::Ref<OrvanEngine::Behaviour>(aimingAttack), sr::Ref<OrvanEngine::Behaviour>(entrance),
          sr::Ref<OrvanEngine::Behaviour>(targetBarrage), sr::Ref<OrvanEngine::Behaviour>(tutorialBoss)})
        phase->set_enabled(false);
}

void BossEncounterDirector::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void BossEncounterDirector::OnTutorialStepStarted(int32_t stepIndex) {
    const sr::Ref<SequenceStep> step = TutorialSequencer::get_Instance()->GetStep(stepIndex);
    const int32_t kind = int32_t(step->kind);
    if (kind == 5) {
        if (targetBarrage != nullptr) targetBarrage->StartBarrage(step->duration);
        const sr::Ref<BossCameraRig> rig = BossCameraRig::get_Instance();
        if (rig == nullptr)
            throw sr::Error<System::NullReferenceException>("BossEncounterDirector: a barrage step needs the boss camera rig");
        rig->FocusOn(bossAnchor, step->duration);
    }
    if (kind == 6 && targetBarrage != nullptr) targetBarrage->SetWaves(step->beats, markerPool);
    if (kind == 10)
        if (const sr::Ref<OrvanEngine::GameObject> model = PlayerCharacter::get_ModelObject(); model != nullptr)
            model->SetActive(false);
    if (visuals != nullptr) visuals->Visible = IsVisibleIn(kind);
    if (aimingAttack != nullptr) {
        const bool aiming = kind == 3 || kind == 4;
        aimingAttack->set_enabled(aiming);
        if (aiming) aimingAttack->BeginAttack(step->beats, markerPool);
    }
    if (targetBarrage != nullptr) targetBarrage->set_enabled(kind == 5 || kind == 6);
    if (entrance != nullptr) entrance->set_enabled(kind == 1);
    if (tutorialBoss != nullptr) tutorialBoss->set_enabled(kind == 8);
    if (exit != nullptr) exit->set_enabled(kind == 7 || kind == 8);
}

}  // namespace Game
