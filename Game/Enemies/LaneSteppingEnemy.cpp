#include "Game/Enemies/LaneSteppingEnemy.h"

#include <algorithm>

#include "Game/Enemies/Enemy.h"
#include "Game/Enemies/EnemyBeatClock.h"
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

}  // namespace Game
