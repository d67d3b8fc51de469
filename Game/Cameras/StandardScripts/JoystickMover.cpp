#include "Game/Cameras/StandardScripts/JoystickMover.h"

#include <cmath>

#include "Game/Cameras/StandardScripts/MoverInput.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Physics.h"

namespace Game {

using OrvanEngine::Vector2;
using OrvanEngine::Vector3;

namespace {

void DisableStick(const sr::Ref<ScreenJoystick>& stick) {
    if (stick != nullptr) stick->Disable();
}

}  // namespace

void JoystickMover::Start() {
    ownTransform = get_transform();
    character = GetComponent<OrvanEngine::CharacterController>();
    if (const sr::Ref<OrvanEngine::GameObject> spawn = OrvanEngine::GameObject::Find(sr::Str(SpawnPointName));
        spawn != nullptr)
        ownTransform->set_position(spawn->get_transform()->get_position());
}

void JoystickMover::StopControl() {
    DisableStick(moveJoystick);
    DisableStick(get_SecondJoystick());
    set_enabled(false);
}

void JoystickMover::JumpOrFall(const sr::Ref<ScreenJoystick>& jumpStick, bool asked, bool guarded, float jumpSpeed,
                               Vector3& movement, float deltaTime, bool acrossXOnly) {
    if (character->get_isGrounded()) {
        if (!MoverInput::HeldOf(jumpStick)) canJump = true;
        if (asked && (canJump || !guarded)) {
            velocity = JumpVelocity(jumpSpeed);
            canJump = false;
        }
        return;
    }
    Fall(deltaTime);
    movement.x *= airControlFactor;
    if (!acrossXOnly) movement.z *= airControlFactor;
}

void JoystickMover::FaceMovement(const sr::Ref<OrvanEngine::Transform>& turned,
                                 const sr::Ref<OrvanEngine::CharacterController>& controller) {
    Vector3 level = controller->get_velocity();
    level.y = 0;
    if (level.get_magnitude() > kFacingSpeed) turned->set_forward(Vector3::Normalize(level));
}

Vector3 JoystickMover::JumpVelocity(float jumpSpeed) {
    Vector3 jump = character->get_velocity();
    jump.y = jumpSpeed;
    return jump;
}

void JoystickMover::Fall(float deltaTime) { velocity.y += OrvanEngine::Physics::get_gravity().y * deltaTime; }

bool JoystickMover::MoveBy(Vector3 movement, float deltaTime) {
    movement = (movement + velocity + OrvanEngine::Physics::get_gravity()) * deltaTime;
    character->Move(movement);
    const bool grounded = character->get_isGrounded();
    if (grounded) velocity = Vector3(0, 0, 0);
    return grounded;
}

Vector3 JoystickMover::CharacterRelative(Vector2 stick, float forwardSpeed, float backwardSpeed, float sidestepSpeed,
                                         bool& sidestepping) {
    const Vector3 direction = Vector3::Normalize(Vector3(stick.x, 0, stick.y));
    sidestepping = std::fabs(stick.x) >= std::fabs(stick.y);
    if (sidestepping) return direction * (sidestepSpeed * std::fabs(stick.x));
    return direction * ((stick.y > 0 ? forwardSpeed : backwardSpeed) * std::fabs(stick.y));
}

}  // namespace Game
