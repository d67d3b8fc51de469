#include "Game/Cameras/StandardScripts/JoystickMovers.h"

#include <algorithm>
#include <cmath>

#include "Game/Cameras/StandardScripts/MoverInput.h"
#include "ScriptAPI/Space.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Space;
using OrvanEngine::Vector2;
using OrvanEngine::Vector3;

// --- camera relative

void CameraRelativeMover::Update() { Step(OrvanEngine::Time::get_deltaTime()); }

void CameraRelativeMover::Step(float deltaTime) {
    const Vector2 stick = MoverInput::StickOf(moveJoystick);
    Vector3 movement(stick.x, 0, stick.y);
    if (cameraTransform != nullptr) movement = cameraTransform->TransformDirection(movement);
    movement.y = 0;
    movement = Vector3::Normalize(movement) * (speed * std::max(std::fabs(stick.x), std::fabs(stick.y)));
    JumpOrFall(rotateJoystick, MoverInput::TapsOf(rotateJoystick) == 2, true, jumpSpeed, movement, deltaTime);
    MoveBy(movement, deltaTime);
    FaceMovement(ownTransform, character);
    const Vector2 turn = MoverInput::StickOf(rotateJoystick);
    MoverInput::Turn(cameraPivot, turn.x * rotationSpeed.x * deltaTime,
                     cameraPivot, turn.y * rotationSpeed.y * deltaTime);
}

// --- side scroll

void SideScrollMover::Update() { Step(OrvanEngine::Time::get_deltaTime()); }

void SideScrollMover::Step(float deltaTime) {
    const float x = MoverInput::StickOf(moveJoystick).x;
    Vector3 movement = Vector3::get_right() * ((x > 0 ? forwardSpeed : backwardSpeed) * x);
    JumpOrFall(jumpJoystick, MoverInput::HeldOf(jumpJoystick), true, jumpSpeed, movement, deltaTime, true);
    MoveBy(movement, deltaTime);
}

}  // namespace Game
