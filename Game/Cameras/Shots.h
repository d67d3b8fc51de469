#pragma once
// The run's shots that follow the hero's model: the jump-attack shot and the
// death shot (the glide back is in GlideBackCamera.h).
#include "Game/Cameras/GameCamera.h"
#include "Game/Cameras/MainCamera.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

namespace CameraNames {
inline constexpr std::string_view JumpAttack = "JumpAttackCamera";
inline constexpr std::string_view GlideBack = "GlideBackCamera";
}  // namespace CameraNames

// The camera's place from a focus point: along the direction of `back` ×
// the facing's reverse plus `height` × world up, at `distance`.
OrvanEngine::Vector3 JumpAttackOffset(OrvanEngine::Vector3 forward, float back, float height, float distance);
// Where the death shot's focus moves: halfway from the crash's start to
// the hero while the hero is ahead of the focus, else onto the hero, on
// the start's height.
OrvanEngine::Vector3 DeathFocus(OrvanEngine::Vector3 start, OrvanEngine::Vector3 focus, OrvanEngine::Vector3 hero,
                                OrvanEngine::Vector3 heroForward);

// Pulled back and above the hero on the line from its head back along its
// facing; shown exactly, without the rig's smoothing.
class JumpAttackCamera : public GameCamera {
    SR_CLASS(JumpAttackCamera, GameCamera);

public:
    static constexpr float kBlendTime = 0.33f;

    SR_FIELD(float, blendInTime) = kBlendTime;
    SR_FIELD(float, blendOutTime) = kBlendTime;
    SR_FIELD(float, distance) = 8.f;
    SR_FIELD(float, heightFactor) = 1.f;
    SR_FIELD(float, backFactor) = 2.f;

    bool IsSmoothed() override { return false; }

protected:
    SR_METHOD(Awake);
    SR_METHOD(LateUpdate);
    void Awake() { cameraName = sr::Str(CameraNames::JumpAttack); }
    void LateUpdate();
};

// After a crash: drifts at a fixed distance behind and above a point that
// lags the hero; the rig moves only its position toward it.
class DeathCamera : public GameCamera {
    SR_CLASS(DeathCamera, GameCamera);

public:
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, startPoint);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, focusPoint);

    void OnActivated(OrvanEngine::Vector3 lookOffset) override;

protected:
    SR_METHOD(Awake);
    SR_METHOD(LateUpdate);
    void Awake() { cameraName = sr::Str(CameraNames::DeathCamera); }
    void LateUpdate();
};

// The glide's place at a fraction t (already eased) of the way from the
// start offset to the return offset around the hero: direction angles and
// distance interpolated apart, the angles as plain numbers; then pushed
// out to `minDistance` from the look target, on the horizontal.
OrvanEngine::Vector3 GlidePosition(OrvanEngine::Vector3 hero, OrvanEngine::Vector3 startOffset,
                                   OrvanEngine::Vector3 returnOffset, float t, OrvanEngine::Vector3 target,
                                   float minDistance);

// The spring orbit's point `angle` degrees round from behind the hero (its
// forward when the rise began reversed), in the hero's frame: `distance`
// out and `height` up; a wide launch goes half again as far, 1.5 higher,
// and eases through half a lap instead of circling on.
struct SpringOrbit {
    OrvanEngine::Vector3 position;
    float angle = 0;
};
SpringOrbit SpringOrbitPoint(OrvanEngine::Vector3 hero, OrvanEngine::Vector3 heroUp, OrvanEngine::Vector3 startForward,
                             float orbitSpeed, float time, float distance, float height, bool wideLaunch,
                             bool easeHalfLap);

}  // namespace Game
