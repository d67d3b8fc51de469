#pragma once
// A shot riding the hero's track on a private copy of his tracker, moved on
// by exactly the distances he runs, placed round him by an angle, distance
// and height in his model's frame, and looking at a smoothly followed point
// ahead of and above him. With the angle at 0 it films him from the front.
#include <string_view>

#include "Game/Cameras/GameCamera.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Track/SplineTracker.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

namespace CameraNames {
inline constexpr std::string_view SplineOrbit = "SplineOrbitCamera";
}  // namespace CameraNames

// The offset round the hero in his model's own frame: `distance` along the
// direction `angle` degrees from his forward, `height` up.
OrvanEngine::Vector3 OrbitOffset(float angle, float distance, float height);

class SplineOrbitCamera : public GameCamera {
    SR_CLASS(SplineOrbitCamera, GameCamera);

public:
    SR_FIELD(float, orbitAngle) = 0.f;
    SR_FIELD(float, orbitDistance) = 10.f;
    SR_FIELD(float, orbitHeight) = 3.f;
    SR_FIELD(float, lookAhead) = 2.f;
    SR_FIELD(float, lookHeight) = 2.f;
    SR_FIELD(bool, smoothed) = false;
    SR_FIELD(float, lookSmoothTime) = 1.f;
    SR_NONSERIALIZED_FIELD(sr::Ref<SplineTracker>, tracker);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, lookVelocity);

    bool IsSmoothed() override { return smoothed; }
    void OnActivated(OrvanEngine::Vector3 lookOffset) override;
    void OnDeactivated() override { tracker = nullptr; }
    // The hero's step: his tracker's copy moves on by the distance run
    // (never back).
    void OnHeroStep(TrackingSample step);

protected:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(LateUpdate);
    void Start();
    void OnDestroy() { PlayerCharacter::remove_Notifier(stepHandler); }
    void LateUpdate();

    SR_NONSERIALIZED_FIELD(sr::Ref<PlayerCharacter::NotifierDelegate>, stepHandler);
};

}  // namespace Game
