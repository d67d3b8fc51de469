#include "Game/Enemies/SteppingEnemy.h"

#include <algorithm>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Track/TrackGenerator.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/WrapMode.h"

namespace Game {

using OrvanEngine::Quaternion;
using OrvanEngine::Vector3;

void EnemyBeatClock::Tick(float dt) {
    const float previous = elapsed;
    elapsed += dt;
    const float warnAt = period - leadTime;
    warning = previous < warnAt && elapsed >= warnAt;
    beat = elapsed >= period;
    if (beat) elapsed = 0;
}

void EnemyBeatClock::Awake() {
    Instance = sr::Ref<EnemyBeatClock>(this);
    Clear();
}

void EnemyBeatClock::Start() {
    EventBus::Listen<Events::RunStarted>(sr::Ref<System::Object>(this));
    Clear();
}

void EnemyBeatClock::Update() { Tick(OrvanEngine::Time::get_deltaTime()); }

void EnemyBeatClock::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

int32_t LaneSteppingEnemy::NextLane(int32_t current, int32_t code) {
    if (code == kTowardsRight) return current < 2 ? current + 1 : 1;
    return current > 0 ? current - 1 : 1;
}

Quaternion LaneSteppingEnemy::Facing(const TransformPose& point, int32_t code) {
    const float angle = code == 0 ? 180.f : code == kTowardsRight ? 90.f : code == kTowardsLeft ? -90.f : 0.f;
    return point.rotation * Quaternion::AngleAxis(angle, Vector3::get_up());
}

int32_t LaneSteppingEnemy::GetLanePoints(TransformPose (&points)[3]) {
    int32_t start = 0;
    if (spline == nullptr || spline->get_transform()->get_parent() == nullptr) return start;
    const auto splines = spline->get_transform()->get_parent()->GetComponentsInChildren<Spline>();
    const Vector3 at = get_transform()->get_position();
    for (int32_t i = 0; i < 3 && i < splines->Length(); ++i) {
        const sr::Ref<Spline>& lane = (*splines)[i];
        points[i] = lane->GetPose(lane->FindNearest(at).Distance);
        if (lane.get() == spline.get()) start = i;
    }
    return start;
}

void LaneSteppingEnemy::Init(const GeneratorRef& generator, const sr::Ref<Spline>& on, int32_t placedMode) {
    animation = GetComponentInChildren<OrvanEngine::Animation>();
    spline = on;
    trackGenerator = generator;
    mode = placedMode;
    isInitialised = true;
    Restart();
}

int32_t LaneSteppingEnemy::LaneOfSpline() {
    if (trackGenerator != nullptr) return trackGenerator->GetLaneIndex(spline);
    TransformPose points[3];
    return GetLanePoints(points);
}

void LaneSteppingEnemy::Update() {
    if (!isInitialised || spline != nullptr)
        CheckStopDistance(stopDistance);
    else
        Despawn();
}

void LaneSteppingEnemy::OnEnable() {
    if (isInitialised) Restart();
}

void LaneSteppingEnemy::StopEnemy() {
    StopAllCoroutines();
    if (animation == nullptr || idleAnimation == nullptr) return;
    if (sr::Ref<OrvanEngine::AnimationState> state = animation->get_Item(idleAnimation); state != nullptr)
        state->set_wrapMode(OrvanEngine::WrapMode::Loop);
    animation->CrossFade(idleAnimation, 0.25f);
}

void LaneSteppingEnemy::Despawn() {
    isInitialised = false;
    Enemy::Despawn();
}

void LaneSteppingEnemy::TakenBack() {
    Enemy::TakenBack();
    isInitialised = false;
}

void LaneSteppingEnemy::PlayLooped(const sr::Ref<System::String>& clip) {
    if (animation == nullptr || clip == nullptr || clip->get_Length() == 0) return;
    if (sr::Ref<OrvanEngine::AnimationState> state = animation->get_Item(clip); state != nullptr)
        state->set_wrapMode(OrvanEngine::WrapMode::Loop);
    animation->Play(clip);
}

sr::Coro LaneSteppingEnemy::Step(TransformPose from, TransformPose to, int32_t target, int32_t facing,
                                 bool endWhenCollidersOff) {
    if (animation != nullptr) animation->Stop();
    if (animation != nullptr && moveAnimation != nullptr && moveAnimation->get_Length() > 0) animation->Play(moveAnimation);
    const sr::Ref<OrvanEngine::Transform> moved = get_transform();
    for (float elapsed = 0; elapsed < moveDuration;) {
        if (collidersOff) {
            if (endWhenCollidersOff) co_return;
            co_yield nullptr;
            continue;
        }
        elapsed += OrvanEngine::Time::get_deltaTime();
        const float f = std::clamp(elapsed / moveDuration, 0.f, 1.f);
        if (f > 0.5f) lane = target;
        const float s = moveCurve != nullptr ? moveCurve->Evaluate(f) : f;
        moved->set_position(Vector3::Lerp(from.position, to.position, s));
        moved->set_rotation(Facing(from, facing));
        co_yield nullptr;
    }
}

void SteppingEnemy::Restart() {
    if (mode == kStandStill) {
        PlayLooped(idleAnimation);
    } else {
        if (animation != nullptr) animation->Stop();
        StartCoroutine(StepRoutine());
    }
    lane = LaneOfSpline();
}

sr::Coro SteppingEnemy::StepRoutine() {
    const int32_t code = DirectionCode(mode);
    TransformPose points[3];
    routineLane = GetLanePoints(points);
    PlayLooped(waitAnimation);
    while (Waiting(isAwake, EnemyBeatClock::WarningNow())) co_yield nullptr;
    PlayLooped(warnAnimation);
    while (Waiting(isAwake, EnemyBeatClock::BeatNow())) co_yield nullptr;
    for (;;) {
        while (collidersOff) co_yield nullptr;
        if (spline == nullptr) co_return;
        const int32_t target = NextLane(routineLane, code);
        GetLanePoints(points);
        const TransformPose start = points[routineLane];
        if (animation != nullptr) animation->Stop();
        PlayLooped(waitAnimation);
        while (Waiting(isAwake, EnemyBeatClock::WarningNow())) co_yield nullptr;
        PlayLooped(warnAnimation);
        while (Waiting(isAwake, EnemyBeatClock::BeatNow())) co_yield nullptr;
        co_yield StartCoroutine(Step(start, points[target], target, 0, false));
        routineLane = target;
    }
}

void SpikedEnemy::Awake() {
    LaneSteppingEnemy::Awake();
    cachedTransform = get_transform();
}

float SpikedEnemy::GetHeight() {
    const sr::Ref<OrvanEngine::Collider> collider = GetComponent<OrvanEngine::Collider>();
    if (collider == nullptr) throw sr::Error<System::NullReferenceException>();
    return collider->get_bounds().get_size().y;
}

OrvanEngine::Vector3 SpikedEnemy::GetCentre() {
    return cachedTransform->get_position() + OrvanEngine::Vector3(0, 1, 0) * 0.5f;
}

void SpikedEnemy::SwitchColliders(bool on) {
    collidersOff = !on;
    for (const sr::Ref<OrvanEngine::Collider>& collider : *cachedTransform->GetComponentsInChildren<OrvanEngine::Collider>(false))
        collider->set_enabled(on);
}

void SpikedEnemy::Init(const GeneratorRef& generator, const sr::Ref<Spline>& on, int32_t placedMode) {
    LaneSteppingEnemy::Init(generator, on, placedMode);
    hasTurnedBack = false;
}

void SpikedEnemy::Restart() {
    if (animation != nullptr) animation->Stop();
    lane = LaneOfSpline();
    if (mode == kStandStill)
        PlaceStill();
    else
        StartCoroutine(StepRoutine());
}

void SpikedEnemy::PlaceStill() {
    PlayLooped(idleAnimation);
    TransformPose points[3];
    const int32_t start = GetLanePoints(points);
    if (spline != nullptr) cachedTransform->set_rotation(Facing(points[start], 0));
}

sr::Coro SpikedEnemy::AwaitBeat(Quaternion back) {
    for (;;) {
        if (isAwake && EnemyBeatClock::BeatNow()) co_return;
        if (isAwake || hasTurnedBack) {
            co_yield nullptr;
            continue;
        }
        PlayLooped(idleAnimation);
        for (float timer = kTurnBackTime;;) {
            const float t = std::clamp(1.f - timer / kTurnBackTime, 0.f, 1.f);
            cachedTransform->set_rotation(Quaternion::Lerp(cachedTransform->get_rotation(), back, t));
            timer -= OrvanEngine::Time::get_deltaTime();
            if (timer <= 0) break;
            co_yield nullptr;
        }
        hasTurnedBack = true;
        co_yield nullptr;
    }
}

sr::Coro SpikedEnemy::StepRoutine() {
    facing = DirectionCode(mode);
    TransformPose points[3];
    routineLane = GetLanePoints(points);
    PlayLooped(idleAnimation);
    co_yield StartCoroutine(AwaitBeat(Facing(points[routineLane], 0)));
    for (;;) {
        while (collidersOff) co_yield nullptr;
        if (spline == nullptr) co_return;
        const int32_t target = NextLane(routineLane, DirectionCode(mode));
        GetLanePoints(points);
        const TransformPose start = points[routineLane];
        const int32_t newFacing = target < routineLane ? kTowardsLeft : kTowardsRight;
        if (animation != nullptr) animation->Stop();
        if (newFacing != facing) {
            const sr::Ref<System::String>& turn =
                (facing == kTowardsLeft || (facing == 0 && newFacing == kTowardsRight)) ? turnAnimationB
                                                                                         : turnAnimationA;
            if (animation != nullptr && turn != nullptr && turn->get_Length() > 0) {
                if (sr::Ref<OrvanEngine::AnimationState> state = animation->get_Item(turn); state != nullptr)
                    state->set_wrapMode(OrvanEngine::WrapMode::Once);
                animation->Play(turn);
                animation->Sample();
                while (animation->IsPlaying(turn)) {
                    cachedTransform->set_position(start.position);
                    cachedTransform->set_rotation(Facing(start, facing));
                    co_yield nullptr;
                }
            }
            facing = newFacing;
        }
        PlayLooped(idleAnimation);
        co_yield StartCoroutine(AwaitBeat(Facing(start, 0)));
        co_yield StartCoroutine(Step(start, points[target], target, facing, true));
        routineLane = target;
    }
}

}  // namespace Game
