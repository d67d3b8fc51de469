#include "Game/Enemies/SpikedEnemy.h"

#include <algorithm>

#include "Game/Enemies/EnemyBeatClock.h"
#include "Game/Enemies/LaneSteppingEnemy.h"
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
