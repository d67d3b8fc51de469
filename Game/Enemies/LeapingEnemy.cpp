#include "Game/Enemies/LeapingEnemy.h"
#include "Game/Framework/ObjectNames.h"

#include <algorithm>

#include "Game/Hero/CharacterNames.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Enemies/EnemyNames.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"  // TrackTutorial
#include "Game/Framework/GameFlowManager.h"
#include "Game/Track/Track.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/WrapMode.h"

namespace Game {

using OrvanEngine::Quaternion;
using OrvanEngine::Vector3;

int32_t LeapingEnemy::get_Lane() {
    const sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
    return tracking != nullptr ? tracking->GetLane() : 1;
}

void LeapingEnemy::Awake() {
    Enemy::Awake();
    animation = GetComponentInChildren<OrvanEngine::Animation>();
    isCountedAirborne = false;
}

void LeapingEnemy::Start() {
    notifierHandler =
        PlayerCharacter::NotifierDelegate::FromMethod(sr::Ref<LeapingEnemy>(this), &LeapingEnemy::OnHeroNotified);
    PlayerCharacter::add_Notifier(notifierHandler);
}

void LeapingEnemy::OnDestroy() {
    if (notifierHandler != nullptr) PlayerCharacter::remove_Notifier(notifierHandler);
}

void LeapingEnemy::Init(const GeneratorRef& generator, const sr::Ref<Spline>& on, int32_t placedMode) {
    if (waterLevelAnchor == nullptr) waterLevelAnchor = OrvanEngine::GameObject::Find(sr::Str(ObjectNames::WaterLevelObject));
    mode = placedMode;
    spline = on;
    trackGenerator = generator;
    isInitialised = true;
    isTargetableNow = false;
    FindSplashObject();
    StartCoroutine(LeapRoutine());
    track = Track::get_Instance();
    if (track != nullptr) track->RegisterEnemy(sr::Ref<OrvanEngine::Component>(this));
}

void LeapingEnemy::OnPoolSpawned() {
    StopAllCoroutines();
    if (animation != nullptr) animation->Stop();
    isInitialised = isLeaping = collidersOff = isCountedAirborne = false;
    sideRun = lastOfRun = false;
    get_transform()->set_localScale(Vector3(resetScale, resetScale, resetScale));
}

void LeapingEnemy::OnEnable() {
    if (isInitialised) StartCoroutine(LeapRoutine());
}

void LeapingEnemy::Update() {
    if (!isLeaping && isInitialised && spline == nullptr) Despawn();
}

void LeapingEnemy::ReleaseAirborne() {
    if (!isCountedAirborne) return;
    if (track != nullptr) track->ReleaseEnemy();
    isCountedAirborne = false;
}

void LeapingEnemy::Despawn() {
    ReleaseAirborne();
    isInitialised = false;
    Enemy::Despawn();
}

void LeapingEnemy::TakenBack() {
    Enemy::TakenBack();
    ReleaseAirborne();
    isInitialised = false;
}

void LeapingEnemy::OnDisable() {
    ReleaseAirborne();
    if (clearsTapMode) EventBus::Send<Events::TapModeChanged>(false);
    StopAllCoroutines();
}

void LeapingEnemy::StopEnemy() {
    StopAllCoroutines();
    if (animation == nullptr || idleAnimation == nullptr) return;
    if (sr::Ref<OrvanEngine::AnimationState> state = animation->get_Item(idleAnimation); state != nullptr)
        state->set_wrapMode(OrvanEngine::WrapMode::Loop);
    animation->CrossFade(idleAnimation, 0.25f);
}

void LeapingEnemy::OnHeroNotified(TrackingSample) {
    if (!isLeaping || leapTracker == nullptr) return;
    leapTracker->Advance(0);
    if (leapTracker->get_Spline() == nullptr)
        isLeaping = false;
    else
        spline = leapTracker->get_Spline();
}

void LeapingEnemy::FindSplashObject() {
    const sr::Ref<OrvanEngine::Transform> self = get_transform();
    for (int32_t i = 0; i < self->get_childCount(); ++i) {
        const sr::Ref<OrvanEngine::Transform> child = self->GetChild(i);
        if (!(child->get_name() == sr::Str(Names::SplashChildName))) continue;
        splashObject = child->get_gameObject();
        for (int32_t j = 0; j < child->get_childCount(); ++j)
            if (child->GetChild(j)->get_name() == sr::Str(Names::SplashChildName)) splashObject = child->GetChild(j)->get_gameObject();
    }
}

void LeapingEnemy::SetSplash(bool shown) {
    if (splashObject != nullptr) splashObject->SetActive(shown);
}

bool LeapingEnemy::MayLeap() {
    if (GameFlowManager::get_CurrentState() != GameFlowState::Playing) return false;
    const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    if (hero == nullptr || hero->get_Tracker() == nullptr || hero->get_Tracker()->get_Reversed()) return false;
    return distance - hero->get_TrackDistance() < triggerDistance;
}

void LeapingEnemy::PlaceInLeap() {
    const float lower = leapDuration / 2 - targetWindow / 2;
    const float upper = leapDuration / 2 + targetWindow / 2;
    const float p = heightCurve != nullptr ? heightCurve->Evaluate(elapsed / leapDuration) : elapsed / leapDuration;
    isTargetableNow = lower <= elapsed && elapsed <= upper;
    float b = 0;
    if (elapsed < lower)
        b = 1 - elapsed / lower;
    else if (elapsed > upper)
        b = (elapsed - upper) / (leapDuration - upper);
    if (blendCurve != nullptr) b = blendCurve->Evaluate(b);
    b = std::clamp(b, 0.f, 1.f);
    float tilt = std::clamp(maxTilt * 2 * p - maxTilt, -90.f, 90.f);
    if (mode == 1) tilt = -tilt;
    const TransformPose pose = leapTracker->get_Pose();
    const Vector3 forward = pose.rotation * Vector3::get_forward();
    const Vector3 upAxis = pose.rotation * Vector3::get_up();
    const Quaternion tilted = Quaternion::AngleAxis(tilt, forward);
    Vector3 offset = tilted * (upAxis * leapRadius);
    if (offset.y > 0) offset = offset * upScale;
    Vector3 side = tilted * (pose.rotation * Vector3::get_right());
    if (mode == 1) side = side * -1.f;
    const Vector3 up = offset.get_normalized();
    const float anchorHeight = waterLevelAnchor != nullptr ? waterLevelAnchor->get_transform()->get_position().y : 0.f;
    const float water = anchorHeight - kWaterDepth;
    Vector3 base = pose.position;
    base.y = b * water + (1 - b) * pose.position.y;
    const sr::Ref<OrvanEngine::Transform> self = get_transform();
    self->set_position(base + offset);
    self->set_rotation(Quaternion::LookRotation(side * -1.f, up));
}

sr::Coro LeapingEnemy::LeapRoutine() {
    isCountedAirborne = false;
    HideSplash();
    if (spline == nullptr || spline->get_transform()->get_parent() == nullptr) co_return;
    const auto splines = spline->get_transform()->get_parent()->GetComponentsInChildren<Spline>();
    if (splines->Length() < 2) co_return;
    const sr::Ref<Spline> middle = (*splines)[1];
    leapTracker = sr::New<SplineTracker>(middle, middle->FindNearest(get_transform()->get_position()).Distance, 0.f);
    leapTracker->RefreshPose();
    stopAfterLeap = !TrackTutorial::get_IsInPlay();
    for (;;) {
        while (!MayLeap()) co_yield nullptr;
        if (track != nullptr) track->EngageEnemy();
        isCountedAirborne = true;
        elapsed = 0;
        ShowSplash();
        if (animation != nullptr) animation->Stop();
        co_yield nullptr;
        if (animation != nullptr && leapAnimation != nullptr && leapAnimation->get_Length() > 0) {
            if (sr::Ref<OrvanEngine::AnimationState> state = animation->get_Item(leapAnimation); state != nullptr)
                state->set_wrapMode(OrvanEngine::WrapMode::Loop);
            animation->Play(leapAnimation);
        }
        isLeaping = true;
        for (;;) {
            const sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
            if (hero != nullptr && hero->get_TrackDistance() > distance + kPassedDistance) ReleaseAirborne();
            if (collidersOff) {
                stopAfterLeap = true;
                co_yield nullptr;
                continue;
            }
            PlaceInLeap();
            elapsed += OrvanEngine::Time::get_deltaTime();
            if (elapsed > leapDuration) break;
            co_yield nullptr;
        }
        // A leap is counted once: the next one raises the count afresh.
        ReleaseAirborne();
        if (stopAfterLeap) {
            Despawn();
            co_return;
        }
        stopAfterLeap = !TrackTutorial::get_IsInPlay();
    }
}

}  // namespace Game
