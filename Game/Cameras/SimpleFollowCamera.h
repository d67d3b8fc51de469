#pragma once
// A lighter follow shot: a fixed distance behind the hero's track pose,
// looking at a look-ahead copy of its tracker, shifted by lane, rolled a
// little with the bank, and dropping when the hero sinks toward the
// picture's bottom edge so that it stays in view. No position or look
// smoothing, no effect shot.
//
//   GameFlowStateChanged (state)  unless paused: the look-ahead dropped
//   GameFlowStateSettled (state)  unless paused: the look-ahead dropped, the
//                                 render camera found
//   HeroPaceChanged, HeroRejoinedTrack  the look-ahead dropped
#include <cstdint>

#include "Game/Cameras/GameCamera.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Rings/Trails/TrailServices.h"
#include "Game/Track/SplineTracker.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Camera.h"

namespace Game {

class SimpleFollowCamera : public GameCamera {
    SR_CLASS(SimpleFollowCamera, GameCamera);

public:
    SR_FIELD(float, distance) = 5.f;
    SR_FIELD(float, height) = 3.f;
    SR_FIELD(float, lookAheadDistance) = 2.f;
    SR_FIELD(float, laneOffset) = 0.5f;
    SR_FIELD(float, lateralSmoothTime) = 0.25f;
    SR_FIELD(float, rollFactor) = 0.1f;
    SR_FIELD(float, screenMargin) = 0.1f;
    SR_FIELD(float, jumpLiftThreshold) = 3.f;
    SR_FIELD(float, heightSmoothTime) = 0.2f;
    SR_NONSERIALIZED_FIELD(sr::Ref<SplineTracker>, lookAheadTracker);
    SR_NONSERIALIZED_FIELD(int32_t, lane) = 0;
    SR_NONSERIALIZED_FIELD(float, lateral) = 0;
    SR_NONSERIALIZED_FIELD(float, lateralTarget) = 0;
    SR_NONSERIALIZED_FIELD(float, lateralVelocity) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Camera>, renderCamera);
    SR_NONSERIALIZED_FIELD(float, currentHeight) = 0;
    SR_NONSERIALIZED_FIELD(float, heightVelocity) = 0;

    // + for lane 0, − for lane 2, none for another lane.
    float LaneOffsetFor(int32_t forLane) const {
        return forLane == 0 ? laneOffset : (forLane == 2 ? -laneOffset : 0.f);
    }
    // The height for the hero's place on the screen (0 bottom, 1 top):
    // 0.5 at or below the bottom edge, rising to `height` at the margin.
    static float HeightForScreen(float screenFraction, float margin, float height);
    void OnHeroStep(TrackingSample step) {
        if (lookAheadTracker != nullptr && step.time >= 0) lookAheadTracker->Advance(step.time);
    }
    void OnTrackerRestarted(sr::Ref<SplineTracker> tracker);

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
    void OnGameFlowStateChanged(GameFlowState state) {
        if (state != GameFlowState::Paused) lookAheadTracker = nullptr;
    }
    void OnGameFlowStateSettled(GameFlowState state);
    void OnHeroPaceChanged(sr::Ref<System::Object>) { lookAheadTracker = nullptr; }
    void OnHeroRejoinedTrack() { lookAheadTracker = nullptr; }
    float TargetHeight();
    float SmoothedHeight();
    OrvanEngine::Vector3 PositionFor(const TransformPose& pose, float sideways);

    SR_NONSERIALIZED_FIELD(sr::Ref<PlayerCharacter::NotifierDelegate>, stepHandler);
    SR_NONSERIALIZED_FIELD(sr::Ref<PlayerCharacter::TrackerNotifierDelegate>, restartHandler);
};

}  // namespace Game
