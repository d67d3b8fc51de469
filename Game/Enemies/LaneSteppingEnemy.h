#pragma once
#include <cstdint>

#include "Game/Enemies/Enemy.h"
#include "Game/Rings/Trails/TrailServices.h"  // TransformPose
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// What both stepping enemies share: their lanes, their beat-driven routine
// and their step.
class LaneSteppingEnemy : public Enemy {
    SR_CLASS(LaneSteppingEnemy, Enemy);

public:
    // Where a step heads: towards lane 2 first (1), lane 0 first (3), or lane 0 (0).
    static constexpr int32_t kTowardsRight = 1;
    static constexpr int32_t kTowardsLeft = 3;
    static constexpr int32_t kStandStill = 4;

    SR_FIELD(float, moveDuration) = 3.f;
    SR_FIELD(float, stopDistance) = 0;
    SR_FIELD(sr::Ref<System::String>, idleAnimation);
    SR_FIELD(sr::Ref<System::String>, moveAnimation);
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, moveCurve);
    SR_NONSERIALIZED_FIELD(int32_t, mode) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Animation>, animation);
    SR_NONSERIALIZED_FIELD(bool, isInitialised) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<TrackGenerator>, trackGenerator);
    // The routine's lane: where the current step starts.
    SR_NONSERIALIZED_FIELD(int32_t, routineLane) = 0;

    // The lane after the current one for the direction code: the outer lane
    // of its side, then back and forth between it and the middle lane.
    static int32_t NextLane(int32_t current, int32_t code);
    static int32_t DirectionCode(int32_t mode) { return mode == 1 ? kTowardsRight : mode == 2 ? kTowardsLeft : 0; }
    // The lane point's rotation turned about up by the code's angle.
    static OrvanEngine::Quaternion Facing(const TransformPose& point, int32_t code);
    // The nearest pose on each of the first three lanes; the index whose
    // spline is the enemy's own is the starting lane.
    int32_t GetLanePoints(TransformPose (&points)[3]);

    void Init(const GeneratorRef& generator, const sr::Ref<Spline>& on, int32_t placedMode) override;
    virtual void Restart() = 0;

protected:
    SR_METHOD(Update);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(StopEnemy);
    void Update();
    void OnEnable();
    void OnDisable() { StopAllCoroutines(); }
    void StopEnemy();
    void Despawn() override;
    void TakenBack() override;
    void PlayLooped(const sr::Ref<System::String>& clip);
    // The lane the generator gives the spline (the lane points' start without one).
    int32_t LaneOfSpline();
    // From the start point to the end point over moveDuration; the lane
    // turns to the target past half the step.
    sr::Coro Step(TransformPose from, TransformPose to, int32_t target, int32_t facing, bool endWhenCollidersOff);
    static bool Waiting(bool awake, bool heard) { return !(awake && heard); }
};

}  // namespace Game
