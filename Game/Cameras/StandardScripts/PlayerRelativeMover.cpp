#include "Game/Cameras/StandardScripts/PlayerRelativeMover.h"

#include "Game/Cameras/StandardScripts/MoverInput.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Vector2.h"

namespace Game {

using OrvanEngine::Vector2;
using OrvanEngine::Vector3;

namespace {

constexpr float kPivotDriftTimeX = 0.3f;

constexpr float kPivotDriftTimeZ = 0.5f;

}  // namespace

void PlayerRelativeMover::Update() { Step(OrvanEngine::Time::get_deltaTime()); }

void PlayerRelativeMover::Step(float deltaTime) {
    const Vector2 stick = MoverInput::StickOf(moveJoystick);
    bool sidestepping = false;
    Vector3 movement = CharacterRelative(stick, forwardSpeed, backwardSpeed, sidestepSpeed, sidestepping);
    movement = ownTransform->TransformDirection(movement);
    Vector3 cameraTarget(0, 0, 0);
    if (sidestepping)
        cameraTarget.x = -0.5f * stick.x;
    else if (stick.y <= 0)
        cameraTarget.z = 0.75f * stick.y;
    if (!character->get_isGrounded()) cameraTarget.z = -0.25f * jumpSpeed;
    JumpOrFall(rotateJoystick, MoverInput::TapsOf(rotateJoystick) == 2, false, jumpSpeed, movement, deltaTime);
    const bool grounded = MoveBy(movement, deltaTime);
    if (cameraPivot != nullptr) {
        Vector3 local = cameraPivot->get_localPosition();
        local.x = OrvanEngine::Mathf::SmoothDamp(local.x, cameraTarget.x, cameraVelocity.x, kPivotDriftTimeX);
        local.z = OrvanEngine::Mathf::SmoothDamp(local.z, cameraTarget.z, cameraVelocity.z, kPivotDriftTimeZ);
        cameraPivot->set_localPosition(local);
    }
    if (!grounded) return;
    const Vector2 turn = MoverInput::StickOf(rotateJoystick);
    MoverInput::Turn(ownTransform, turn.x * rotationSpeed.x * deltaTime,
                     cameraPivot, turn.y * rotationSpeed.y * deltaTime);
}

}  // namespace Game
