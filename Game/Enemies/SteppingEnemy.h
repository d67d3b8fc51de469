#pragma once
// The enemies that stand on the track and step from lane to lane on one
// shared beat, so the player can read their rhythm; they stop once the
// hero comes near. The spiked one turns to face its way before a step and
// turns back towards the hero once it stops.
#include <cstdint>

#include "Game/Enemies/Enemy.h"
#include "Game/Rings/Trails/TrailServices.h"  // TransformPose
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The beat: a warning leadTime before each beat, a beat every period.
class EnemyBeatClock : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(EnemyBeatClock, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(float, period) = 2.f;
    SR_FIELD(float, leadTime) = 0.5f;
    SR_NONSERIALIZED_FIELD(float, elapsed) = 0;
    SR_NONSERIALIZED_FIELD(bool, beat) = false;
    SR_NONSERIALIZED_FIELD(bool, warning) = false;
    SR_STATIC_FIELD(sr::Ref<EnemyBeatClock>, Instance);

    static sr::Ref<EnemyBeatClock> get_Instance() { return Instance; }
    // False without a clock.
    static bool BeatNow() { return Instance != nullptr && Instance->beat; }
    static bool WarningNow() { return Instance != nullptr && Instance->warning; }
    bool get_Beat() const { return beat; }
    bool get_Warning() const { return warning; }
    void Tick(float dt);
    void Clear() {
        elapsed = 0;
        beat = warning = false;
    }

private:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnRunStarted);
    void Awake();
    void Start();
    void Update();
    void OnDestroy();
    void OnRunStarted() { Clear(); }
};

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

class SteppingEnemy : public LaneSteppingEnemy {
    SR_CLASS(SteppingEnemy, LaneSteppingEnemy);
    SR_ATTRIBUTE(sr::Attr<OrvanEngine::ComponentMenuPathAttribute>(sr::Str("Game/Enemies/SteppingEnemy")));

public:
    SR_FIELD(sr::Ref<System::String>, waitAnimation);
    SR_FIELD(sr::Ref<System::String>, warnAnimation);

    void Restart() override;

private:
    sr::Coro StepRoutine();
};

// Only passing through hazards breaks it, and no lock takes it.
class SpikedEnemy : public LaneSteppingEnemy {
    SR_CLASS(SpikedEnemy, LaneSteppingEnemy);
    SR_ATTRIBUTE(sr::Attr<OrvanEngine::ComponentMenuPathAttribute>(sr::Str("Game/Enemies/SpikedEnemy")));

public:
    static constexpr float kTurnBackTime = 0.6f;

    SR_FIELD(sr::Ref<System::String>, turnAnimationA);
    SR_FIELD(sr::Ref<System::String>, turnAnimationB);
    SR_NONSERIALIZED_FIELD(bool, hasTurnedBack) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, cachedTransform);
    SR_NONSERIALIZED_FIELD(int32_t, facing) = 0;

    SpikedEnemy() : turnAnimationA(sr::Str("TurnLeft")), turnAnimationB(sr::Str("TurnRight")) {}

    bool get_IsTargetable() override { return false; }
    // Its queries answer from its own object and its cached transform: the
    // height of the first collider on its own object (none is a
    // null-reference error); the point half a unit above it along world up;
    // the switches reach the active colliders under it. Before it wakes the
    // centre and the switches fail with a null-reference error (the
    // switches having set collidersOff).
    float GetHeight() override;
    OrvanEngine::Vector3 GetCentre() override;
    void DisableColliders() override { SwitchColliders(false); }
    void EnableColliders() override { SwitchColliders(true); }
    void Init(const GeneratorRef& generator, const sr::Ref<Spline>& on, int32_t placedMode) override;
    void Restart() override;
    void PlaceStill();

protected:
    sr::Ref<HitResponse> MakeResponse() override { return sr::New<EnemyHitResponse>(true); }

private:
    SR_METHOD(Awake);
    void Awake() override;
    void SwitchColliders(bool on);
    sr::Coro StepRoutine();
    // Waits for a beat while awake; asleep, turns once towards the rotation.
    sr::Coro AwaitBeat(OrvanEngine::Quaternion back);
};

}  // namespace Game
