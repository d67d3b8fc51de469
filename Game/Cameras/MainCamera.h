#pragma once
// The rendering rig: it carries the engine Camera in its children and lives
// across level loads. Each frame it takes its current shot's pose, blends
// linearly from the outgoing shot while a blend runs, smooths the result,
// widens the view with the hero's speed, and lets a weighted overlay shot
// pull the result toward itself. A director picks the shot with BlendTo.
#include <string_view>

#include "Game/Cameras/GameCamera.h"
#include "Game/Framework/GameFlowManager.h"  // GameFlowState
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class OverlayCamera;

namespace CameraNames {
inline constexpr std::string_view Rig = "MainCameraRig";
inline constexpr std::string_view DeathCamera = "DeathCamera";
inline constexpr std::string_view Overlay = "OverlayCamera";
// The device feature whose absence puts the fallback skybox in.
inline constexpr std::string_view SkyboxFeature = "DynamicSkybox";
// The run summary's lists: each change of shot, and the rig's offset from
// the hero once a second of a run.
inline constexpr std::string_view ShotsSummaryKey = "camera shots";
inline constexpr std::string_view DirectorsSummaryKey = "camera directors";
inline constexpr std::string_view OffsetsSummaryKey = "camera hero offsets";
// Each start of the follow shot's shake (the hero's power effect on).
inline constexpr std::string_view ShakesSummaryKey = "camera shakes";
// The spring shot turning the hero's parts to face it, and back.
inline constexpr std::string_view HeroTurnsSummaryKey = "spring shot hero turns";
// The frames the rig's camera drew, counted per flow state.
inline constexpr std::string_view FramesSummaryKey = "camera frames in state";
// Each frame drawn in a run: the shot, where the camera is along the
// hero's way (below 0: behind him), how far from him, and the colliders
// the camera is inside ("hero" for the hero's own shape, "-" for none).
inline constexpr std::string_view PlacesSummaryKey = "camera places";
}  // namespace CameraNames

// A shot's pose: position, look point, up and field of view.
struct CameraPose {
    OrvanEngine::Vector3 position;
    OrvanEngine::Vector3 look;
    OrvanEngine::Vector3 up;
    float fieldOfView = 0;
};

// The target of a frame of a blend: the incoming pose with the outgoing
// one mixed in by 1 - t, t = elapsed / duration clamped (0 when the
// duration is 0, so a cut shows the outgoing pose for one update).
CameraPose BlendPoses(const CameraPose& incoming, const CameraPose& outgoing, float elapsed, float duration);
// The factor the field of view is widened by at a speed: 1 up to the base
// speed, growing with `strength`, at most 1.1; 1 with no base speed.
float SpeedWidening(float speed, float baseSpeed, float strength);

class CharacterSplineTracker;

// The way the run goes at the hero, on the level: the track's direction
// under him while he follows it (whichever way he slides), else his own
// facing.
OrvanEngine::Vector3 RunWay(const sr::Ref<CharacterSplineTracker>& hero);

class MainCamera : public GameCamera {
    SR_CLASS(MainCamera, GameCamera);

public:
    struct SmoothingVelocities {
        SR_STRUCT(SmoothingVelocities);
        SR_SERIALIZABLE();

    public:
        SR_FIELD(OrvanEngine::Vector3, positionVelocity);
        SR_FIELD(OrvanEngine::Vector3, upVelocity);
        SR_FIELD(OrvanEngine::Vector3, lookVelocity);
        SR_FIELD(float, fovVelocity) = 0;
    };

    SR_NONSERIALIZED_FIELD(sr::Ref<GameCamera>, current);
    SR_NONSERIALIZED_FIELD(sr::Ref<GameCamera>, previous);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, previousPositionOffset);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, previousLookOffset);
    SR_NONSERIALIZED_FIELD(float, blendElapsed) = 0;
    SR_NONSERIALIZED_FIELD(float, blendDuration) = 0;
    SR_NONSERIALIZED_FIELD(SmoothingVelocities, velocities);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, position);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, lookPoint);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, up);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, measuredVelocity);
    SR_NONSERIALIZED_FIELD(bool, shiftPending) = false;
    SR_NONSERIALIZED_FIELD(bool, cutPending) = false;
    // The death shot took over from the fly-through: the rig turns to the
    // hero each frame instead of keeping the flight's sideways view.
    SR_NONSERIALIZED_FIELD(bool, deathShotAimed) = false;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, shift);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Camera>, lensCamera);
    SR_NONSERIALIZED_FIELD(sr::Ref<OverlayCamera>, overrideCamera);
    SR_FIELD(float, smoothTime) = 0.05f;
    SR_FIELD(float, speedFovFactor) = 0.4f;
    SR_FIELD(sr::Ref<OrvanEngine::Material>, fallbackSkybox);
    // Where the rig stood when it started: the home menu's view, which it
    // goes back to whenever the flow returns to the menus.
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, homePosition);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Quaternion, homeRotation);
    SR_NONSERIALIZED_FIELD(float, homeFieldOfView) = 0;
    // The flow's state at the last update (-1 before the first).
    SR_NONSERIALIZED_FIELD(int32_t, lastFlowState) = -1;

    void BlendTo(const sr::Ref<GameCamera>& camera, float duration);
    // A hard cut: from the next update the rig stands exactly at the shot's
    // pose, with no frame of the outgoing shot and no smoothing from where
    // the rig stood (a zero-length blend shows the outgoing pose once and
    // eases from it).
    void CutTo(const sr::Ref<GameCamera>& camera);
    sr::Ref<GameCamera> get_Current() const { return current; }
    sr::Ref<GameCamera> get_Previous() const { return previous; }
    sr::Ref<OrvanEngine::Camera> get_LensCamera() const { return lensCamera; }
    int32_t CullingMask();
    bool IsSplineShotInvolved() const;
    void SetOverrideCamera(const sr::Ref<OverlayCamera>& camera) { overrideCamera = camera; }
    void Shift(OrvanEngine::Vector3 offset) {
        shiftPending = true;
        shift = offset;
    }
    void SeedVelocity() { velocities.positionVelocity = measuredVelocity; }
    // Stands the rig where something other than a shot puts it (the menus'
    // camera): the next shot's smoothing starts there, at rest, so the
    // run's first shot goes on from the menu's view.
    void StandAt(OrvanEngine::Vector3 eye, OrvanEngine::Vector3 look);
    OrvanEngine::Vector3 get_SmoothedPosition() const { return position; }

protected:
    SR_METHOD(Start);
    SR_METHOD(LateUpdate);
    void Start();
    virtual void LateUpdate();

private:
    // Once the flow has come back to the menus the run's shot is let go and
    // the rig stands at its home again, so the home menu shows the track's
    // start, not the place the last run ended.
    void ReturnHome();
    // The shot's pose plus, for the outgoing shot, the offsets the blend
    // started with.
    CameraPose PoseOf(const sr::Ref<GameCamera>& camera, bool outgoing) const;
    void UpdatePose();
    void ApplyLens(float targetFieldOfView, const sr::Ref<CameraLens>& lens);
    void Apply();
    void Report();

    float nextOffsetReport = 0;
};

// A shot of its own whose weight (0 to 1) pulls the rig's result toward
// it; it attaches itself while the weight is not zero.
class OverlayCamera : public GameCamera {
    SR_CLASS(OverlayCamera, GameCamera);

public:
    SR_FIELD(float, weight) = 0;
    SR_NONSERIALIZED_FIELD(float, lastWeight) = 0;

    float get_Weight() const { return weight; }

protected:
    SR_METHOD(Start);
    SR_METHOD(Update);
    void Start() { cameraName = sr::Str(CameraNames::Overlay); }
    void Update();
};

}  // namespace Game
