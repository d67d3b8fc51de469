#pragma once
// The run's shot from behind and above the hero: placed from the hero's
// track pose, looking at a private look-ahead copy of its tracker, with a
// sideways shift by lane and bend, a distance by bend, a roll with the
// track's bank, a lift on high jumps, a duck before low entries in the
// hero's lane, and a pulled-back, wider shot with a one-time shake while a
// hero effect lasts. The object named IntroName frames a run's first units
// from its FixedCameraPose.
//
//   GameFlowStateChanged (state)  the shake child's tweens (1 stop, 2 resume,
//                                 3 pause); unless paused, the render camera
//                                 found and a reset
//   GameFlowStateSettled (state)  a reset unless paused
//   HeroPaceChanged, HeroRejoinedTrack  a reset
#include <cstdint>
#include <string_view>
#include <vector>

#include "Game/Cameras/GameCamera.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Rings/Trails/TrailServices.h"
#include "Game/Track/SplineTracker.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Transform.h"

namespace Game {

class CameraLens;
class FixedCameraPose;

namespace CameraNames {
inline constexpr std::string_view HeroFollow = "HeroFollowCamera";
inline constexpr std::string_view HeroFollowIntro = "HeroFollowIntro";
}  // namespace CameraNames

// The follow shot's pose maths.
namespace HeroFollow {
// The sideways target for a lane: the bend's curve term, stronger on the
// bend's outer lane, plus the lane's own offset (+ for lane 0, − for 2).
float LateralTarget(int32_t lane, float turn, float curveValue, float laneOffset);
// How far a jump lifts the base pose: what passes the threshold.
float JumpLift(float jumpHeight, float threshold, bool tracking);
// The duck from the scanned entries' offsets from the hero (entry − hero):
// the nearest ahead by distance over the range, else 1 for one at or
// behind, else 0.
float DuckProximity(const std::vector<float>& offsets, float duckRange);
// The held duck: up at once, down by frame time / lead time (at once
// without a lead time).
float HoldDuck(float held, float proximity, float deltaTime, float leadTime);
// The signed bend ahead in degrees per unit: right of the hero positive;
// 0 without a look-ahead distance.
float Turn(OrvanEngine::Vector3 lookAhead, OrvanEngine::Vector3 hero, OrvanEngine::Vector3 heroForward,
           OrvanEngine::Vector3 heroRight, float lookAheadDistance);
// The roll in degrees a pose's bank asks for: `factor` of the angle
// between the pose's up and the up of its level right.
float Roll(const TransformPose& pose, float factor);
OrvanEngine::Vector3 Forward(const TransformPose& pose);
OrvanEngine::Vector3 Right(const TransformPose& pose);
OrvanEngine::Vector3 Up(const TransformPose& pose);
// The hero's jump height (0 while no jump runs) and whether its tracker is
// on a spline and active.
float JumpHeightOf(const sr::Ref<CharacterSplineTracker>& hero);
bool IsTracking(const sr::Ref<CharacterSplineTracker>& hero);
// Whether the hero's tracker runs back down the track facing back (a
// crash's slide).
bool GoesBack(const sr::Ref<CharacterSplineTracker>& hero);
// The hero's track pose while it tracks (turned to the run's way while he
// goes back), else its own transform's, lifted by the jump past the
// threshold.
TransformPose BasePose(const sr::Ref<CharacterSplineTracker>& hero, float jumpLiftThreshold);
// Whether the effect time passed the shake's delay this frame.
inline bool ShakeStarts(float before, float after, float delay) { return before < delay && delay <= after; }
}  // namespace HeroFollow

// The entries ahead that make the follow shot duck, as the track answers:
// their distances along the track for a kind mask and lane between two
// track distances; none until the track generator answers.
class FollowEntrySource : public System::Object {
    SR_CLASS(FollowEntrySource, System::Object);

public:
    using DistanceList = System::Collections::Generic::List<float>;
    using Query = sr::Delegate<void(int32_t, int32_t, float, float, sr::Ref<DistanceList>)>;
    static constexpr int32_t kDuckMask = 0x60;
    static void Collect(int32_t mask, int32_t lane, float from, float to, const sr::Ref<DistanceList>& into) {
        if (query != nullptr) query->Invoke(mask, lane, from, to, into);
    }
    SR_STATIC_FIELD(sr::Ref<Query>, query);
};

class HeroFollowCamera : public GameCamera {
    SR_CLASS(HeroFollowCamera, GameCamera);

public:
    using TransformArray = sr::Array<sr::Ref<OrvanEngine::Transform>>;

    SR_NONSERIALIZED_FIELD(float, effectBlend) = 0;
    SR_NONSERIALIZED_FIELD(float, effectTime) = 0;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, lookVelocity);
    SR_NONSERIALIZED_FIELD(sr::Ref<TransformArray>, detachedChildren);
    SR_FIELD(float, holdTime) = 0;
    SR_NONSERIALIZED_FIELD(float, holdRemaining) = 0;
    SR_FIELD(float, lookSmoothTime) = 0.15f;
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, distanceCurve);
    SR_FIELD(float, distance) = 3.f;
    SR_NONSERIALIZED_FIELD(float, distanceVelocity) = 0;
    SR_FIELD(float, distanceSmoothTime) = 0.15f;
    SR_FIELD(float, height) = 3.f;
    SR_FIELD(float, duckHeight) = 0.5f;
    SR_NONSERIALIZED_FIELD(float, duckRange) = 0;
    SR_FIELD(float, duckBackOffset) = 2.f;
    SR_FIELD(float, duckLeadTime) = 0.25f;
    SR_FIELD(float, lookAheadDistance) = 2.f;
    SR_FIELD(float, laneOffset) = 0.3f;
    SR_FIELD(float, lateralSmoothTime) = 0.25f;
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, lateralCurve);
    SR_FIELD(float, rollFactor) = 0.1f;
    SR_FIELD(float, jumpLiftThreshold) = 3.f;
    SR_FIELD(float, jumpFollow) = 0;
    SR_FIELD(float, introLookDistance) = 5.f;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, introStartOffset);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, introEndOffset);
    SR_FIELD(float, introBlendLength) = 6.f;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, lastPosition);
    SR_NONSERIALIZED_FIELD(float, turn) = 0;
    SR_NONSERIALIZED_FIELD(float, baseFieldOfView) = 60.f;
    SR_NONSERIALIZED_FIELD(sr::Ref<SplineTracker>, lookAheadTracker);
    SR_NONSERIALIZED_FIELD(int32_t, lane) = 1;
    SR_NONSERIALIZED_FIELD(float, lateral) = 0;
    SR_NONSERIALIZED_FIELD(float, lateralTarget) = 0;
    SR_NONSERIALIZED_FIELD(float, lateralVelocity) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Camera>, renderCamera);
    SR_NONSERIALIZED_FIELD(sr::Ref<CameraLens>, lens);
    SR_NONSERIALIZED_FIELD(sr::Ref<FixedCameraPose>, fixedPose);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, renderTransform);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, ownTransform);
    SR_NONSERIALIZED_FIELD(float, lead) = 0;
    SR_NONSERIALIZED_FIELD(float, duckProximity) = 0;
    SR_NONSERIALIZED_FIELD(float, duckHeld) = 0;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, positionVelocity);
    SR_FIELD(float, positionSmoothTime) = 0.1f;
    SR_NONSERIALIZED_FIELD(bool, snapNext) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<FollowEntrySource::DistanceList>, duckEntries);
    SR_FIELD(float, effectBlendRate) = 2.f;
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, effectDistanceCurve);
    SR_FIELD(float, effectDistance) = 3.f;
    SR_NONSERIALIZED_FIELD(float, effectDistanceVelocity) = 0;
    SR_FIELD(float, effectDistanceSmoothTime) = 0.15f;
    SR_FIELD(float, effectHeight) = 3.f;
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, effectFovCurve);
    SR_FIELD(float, effectShakeDelay) = 0;
    SR_FIELD(OrvanEngine::Vector3, effectShakeAmount);
    SR_FIELD(float, effectShakeTime) = 0;

    float get_CurrentHeight() const;
    float get_EffectHeight() const { return effectHeight; }
    void Reset();
    // The hero's step: the look-ahead copy moves on by the same distance
    // and the entries ahead in the step's lane are scanned.
    void OnHeroStep(TrackingSample step);
    void OnTrackerRestarted(sr::Ref<SplineTracker> tracker);
    // Where the shot stands for a pose and a sideways shift.
    OrvanEngine::Vector3 TargetPosition(const TransformPose& pose, float sideways) const;
    // The entry scan for a lane at the hero's track distance and speed.
    float ScanEntries(int32_t forLane, float trackDistance, float speed);

protected:
    SR_METHOD(Awake);
    SR_METHOD(LateUpdate);
    SR_METHOD(OnDestroy);
    void Awake();
    void LateUpdate();
    void OnDestroy();

private:
    SR_METHOD(OnGameFlowStateChanged);
    SR_METHOD(OnGameFlowStateSettled);
    SR_METHOD(OnHeroPaceChanged);
    SR_METHOD(OnHeroRejoinedTrack);
    void OnGameFlowStateChanged(GameFlowState state);
    void OnGameFlowStateSettled(GameFlowState state) {
        if (state != GameFlowState::Paused) Reset();
    }
    void OnHeroPaceChanged(sr::Ref<System::Object>) { Reset(); }
    void OnHeroRejoinedTrack() { Reset(); }

    bool IsIntro();
    void UpdateEffect();
    bool LookAheadBehind(const sr::Ref<CharacterSplineTracker>& hero) const;
    void UpdateLookAhead(const sr::Ref<CharacterSplineTracker>& hero);
    void UpdateTurn(const sr::Ref<CharacterSplineTracker>& hero);
    void Place(OrvanEngine::Vector3 target);
    void Turn(const TransformPose& pose, OrvanEngine::Vector3 focus);
    void LookAtIntro(const sr::Ref<CharacterSplineTracker>& hero);
    void UpdateLens();
    static float CurveAt(const sr::Ref<OrvanEngine::AnimationCurve>& curve, float at, float fallback) {
        return curve != nullptr ? curve->Evaluate(at) : fallback;
    }
    sr::Ref<OrvanEngine::GameObject> ShakeObject() const;

    SR_NONSERIALIZED_FIELD(sr::Ref<PlayerCharacter::NotifierDelegate>, stepHandler);
    SR_NONSERIALIZED_FIELD(sr::Ref<PlayerCharacter::TrackerNotifierDelegate>, restartHandler);
    int32_t shakeStarts = 0;
    int8_t introKnown = 0;  // 1: the intro shot, -1: not, 0: not yet asked

public:
    int32_t get_ShakeStarts() const { return shakeStarts; }
};

}  // namespace Game
