#pragma once
#include <cstdint>

#include "Game/Boss/BossEncounter.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Rings/Trails/TrailServices.h"  // TransformPose
#include "Game/Track/SplineTracker.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AnimationClip.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Where the boss heads: a local pose on its tracker (or in the world
// without one), how fast, and the lane and lead of its tracker.
struct BossMotionTarget {
    SR_STRUCT(BossMotionTarget);

public:
    SR_FIELD(OrvanEngine::Vector3, position);
    SR_FIELD(float, duration) = 0;
    SR_FIELD(bool, lookAtTarget) = false;
    SR_FIELD(OrvanEngine::Quaternion, rotation);
    SR_FIELD(bool, followLane) = false;
    SR_FIELD(int32_t, lane) = 1;
    SR_FIELD(float, distanceAhead) = 0;
};

class BossMotion : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(BossMotion, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(BossMotionTarget, target);
    SR_NONSERIALIZED_FIELD(bool, targetPending) = false;
    SR_NONSERIALIZED_FIELD(TransformPose, pose);
    SR_NONSERIALIZED_FIELD(float, progress) = 0;
    SR_NONSERIALIZED_FIELD(float, rate) = 0;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, startPosition);
    SR_NONSERIALIZED_FIELD(sr::Ref<SplineTracker>, tracker);
    SR_NONSERIALIZED_FIELD(bool, snap) = false;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, hoverPhase);
    SR_NONSERIALIZED_FIELD(float, hoverWeight) = 0;
    SR_FIELD(OrvanEngine::Vector3, hoverAmplitude);
    SR_FIELD(OrvanEngine::Vector3, hoverFrequency);
    SR_FIELD(float, hoverFadeSpeed) = 1.f;
    SR_NONSERIALIZED_FIELD(bool, Hovering) = false;
    SR_NONSERIALIZED_FIELD(float, TrackDistance) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<PlayerCharacter::NotifierDelegate>, heroAdvanced);

    void SetTarget(const BossMotionTarget& next, bool hovering, bool snapNow = false);
    void MoveTo(bool hovering, bool snapNow, OrvanEngine::Vector3 position);
    bool IsNear(float radius) const;
    void FaceDirection(bool relativeToTracker, OrvanEngine::Vector3 direction);
    int32_t get_Lane() const { return target.lane; }
    float get_DistanceAhead() const { return target.distanceAhead; }
    float get_Progress() const { return progress; }
    sr::Ref<SplineTracker> get_Tracker() const { return tracker; }
    // One frame of motion: the pending target, the move, the world pose, the wobble.
    void Step(float dt);
    // The hero moved by the distance this frame.
    void OnHeroAdvanced(float moved);

private:
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(Update);
    void OnEnable();
    void OnDisable();
    void Update();
    void OnHeroSample(TrackingSample sample) { OnHeroAdvanced(sample.time); }
    void TakeOverTarget();
};

}  // namespace Game
