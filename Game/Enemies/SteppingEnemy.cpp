#include "Game/Enemies/SteppingEnemy.h"
#include "Game/Enemies/EnemyBeatClock.h"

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

}  // namespace Game
