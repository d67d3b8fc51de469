#pragma once
// A touch control for a character controller: one finger held on the ground
// steers the character to the touched point, a touch on a GUI jump button
// jumps, and two fingers pinch (the camera zooms) or twist (the camera's
// pivot turns about the vertical). A small gesture state machine reads each
// touch sequence. Its camera's companion, LineOfSightZoomCamera, slides the
// camera along its forward axis by the zoom and in front of anything that
// blocks the line from an origin to that place. They see only the script
// API.
#include <cstdint>
#include <vector>

#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/GUITexture.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector3.h"
#include "Game/Cameras/StandardScripts/LineOfSightZoomCamera.h"

namespace Game {

SR_ENUM_CLASS(TapGestureState, int32_t, "", Idle = 0, OneFinger = 1, Steering = 2, TwoFingers = 3, Pinching = 4,
              Twisting = 5, Draining = 6);

class TapToMoveControl : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TapToMoveControl, OrvanEngine::ScriptBehaviour);

public:
    static constexpr float kYawSmoothTime = 0.3f;
    // Every layer but the one that ignores ray casts.
    static constexpr int32_t kGroundMask = -5;

    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, cameraObject);
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, cameraPivot);
    SR_FIELD(sr::Ref<OrvanEngine::GUITexture>, jumpButton);
    SR_FIELD(float, speed) = 0;
    SR_FIELD(float, jumpSpeed) = 0;
    SR_FIELD(float, airControlFactor) = 0.25f;
    SR_FIELD(float, moveThreshold) = 1.f;
    SR_FIELD(float, holdTimeToMove) = 0.25f;
    SR_FIELD(bool, allowZoom) = false;
    SR_FIELD(float, zoomThreshold) = 0;
    SR_FIELD(float, zoomRate) = 0;
    SR_FIELD(bool, allowRotate) = false;
    SR_FIELD(float, rotateThreshold) = 1.f;
    SR_NONSERIALIZED_FIELD(sr::Ref<LineOfSightZoomCamera>, zoomCamera);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Camera>, cam);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, ownTransform);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::CharacterController>, character);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, targetLocation);
    SR_NONSERIALIZED_FIELD(bool, moving) = false;
    SR_NONSERIALIZED_FIELD(float, targetYaw) = 0;
    SR_NONSERIALIZED_FIELD(float, yawVelocity) = 0;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, velocity);
    SR_NONSERIALIZED_FIELD(TapGestureState, state) = TapGestureState::Idle;
    SR_NONSERIALIZED_FIELD(int32_t, firstFingerId) = -1;
    SR_NONSERIALIZED_FIELD(int32_t, secondFingerId) = -1;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector2, firstStartPosition);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector2, secondStartPosition);
    SR_NONSERIALIZED_FIELD(int32_t, firstStartFrame) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, secondStartFrame) = 0;
    SR_NONSERIALIZED_FIELD(float, firstTouchTime) = 0;

    void ResetGesture();
    // One frame over the touches: the gesture, then the character's move.
    void Track(const std::vector<OrvanEngine::Touch>& touches, float now, int32_t frame, float deltaTime);
    void HandleTwoFingers(const OrvanEngine::Touch& first, const OrvanEngine::Touch& second, float deltaTime);
    void MoveCharacter(const std::vector<OrvanEngine::Touch>& touches, float deltaTime);
    // The pivot's yaw towards targetYaw.
    void TurnPivot(float deltaTime);
    void StopControl() { set_enabled(false); }

protected:
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(LateUpdate);
    SR_METHOD(StopControl);
    void Start();
    void Update();
    void LateUpdate();

private:
    void ReadGesture(const std::vector<OrvanEngine::Touch>& touches, float now, int32_t frame, float deltaTime);
};

}  // namespace Game
