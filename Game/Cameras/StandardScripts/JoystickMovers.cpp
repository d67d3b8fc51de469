#include "Game/Cameras/StandardScripts/JoystickMovers.h"

#include <algorithm>
#include <cmath>

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Physics.h"
#include "ScriptAPI/Space.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Space;
using OrvanEngine::Vector2;
using OrvanEngine::Vector3;

namespace {

constexpr float kPivotDriftTimeX = 0.3f;
constexpr float kPivotDriftTimeZ = 0.5f;

Vector2 StickOf(const sr::Ref<ScreenJoystick>& stick) { return stick != nullptr ? stick->value : Vector2(0, 0); }
int32_t TapsOf(const sr::Ref<ScreenJoystick>& stick) { return stick != nullptr ? stick->taps : 0; }
bool HeldOf(const sr::Ref<ScreenJoystick>& stick) { return stick != nullptr && stick->IsHeld(); }
void DisableStick(const sr::Ref<ScreenJoystick>& stick) {
    if (stick != nullptr) stick->Disable();
}

// Yaw about the world's up axis on one transform, pitch about the own x
// axis of another (either may be missing).
void Turn(const sr::Ref<OrvanEngine::Transform>& yawed, float yaw, const sr::Ref<OrvanEngine::Transform>& pitched,
          float pitch) {
    if (yawed != nullptr) yawed->Rotate(Vector3::get_up(), yaw, Space::World);
    if (pitched != nullptr) pitched->Rotate(Vector3::get_right(), pitch, Space::Self);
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
        if (!HeldOf(jumpStick)) canJump = true;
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

// --- camera relative

void CameraRelativeMover::Update() { Step(OrvanEngine::Time::get_deltaTime()); }

void CameraRelativeMover::Step(float deltaTime) {
    const Vector2 stick = StickOf(moveJoystick);
    Vector3 movement(stick.x, 0, stick.y);
    if (cameraTransform != nullptr) movement = cameraTransform->TransformDirection(movement);
    movement.y = 0;
    movement = Vector3::Normalize(movement) * (speed * std::max(std::fabs(stick.x), std::fabs(stick.y)));
    JumpOrFall(rotateJoystick, TapsOf(rotateJoystick) == 2, true, jumpSpeed, movement, deltaTime);
    MoveBy(movement, deltaTime);
    FaceMovement(ownTransform, character);
    const Vector2 turn = StickOf(rotateJoystick);
    Turn(cameraPivot, turn.x * rotationSpeed.x * deltaTime, cameraPivot, turn.y * rotationSpeed.y * deltaTime);
}

// --- first person

void FirstPersonMover::Update() {
    Step(OrvanEngine::Time::get_deltaTime(), OrvanEngine::Input::get_acceleration());
}

Vector2 FirstPersonMover::TiltTurn(Vector3 acceleration) const {
    Vector2 turn(0, 0);
    if (acceleration.z < 0 && acceleration.x < 0) {
        const float a = std::fabs(acceleration.x);
        if (a >= pitchUpTilt)
            turn.y = (a - pitchUpTilt) / (1 - pitchUpTilt);
        else if (a <= pitchDownTilt)
            turn.y = -(pitchDownTilt - a) / pitchDownTilt;
    }
    if (std::fabs(acceleration.y) >= yawTiltMinimum)
        turn.x = -(acceleration.y - yawTiltMinimum) / (1 - yawTiltMinimum);
    return turn;
}

void FirstPersonMover::Step(float deltaTime, Vector3 acceleration) {
    bool sidestepping = false;
    Vector3 movement =
        CharacterRelative(StickOf(moveJoystick), forwardSpeed, backwardSpeed, sidestepSpeed, sidestepping);
    movement = ownTransform->TransformDirection(movement);
    const sr::Ref<ScreenJoystick> jumpStick = rotateJoystick != nullptr ? rotateJoystick : moveJoystick;
    JumpOrFall(jumpStick, TapsOf(jumpStick) >= 2, true, jumpSpeed, movement, deltaTime);
    if (!MoveBy(movement, deltaTime)) return;
    const Vector2 turn = rotateJoystick != nullptr ? rotateJoystick->value : TiltTurn(acceleration);
    Turn(ownTransform, turn.x * rotationSpeed.x * deltaTime, cameraPivot, -turn.y * rotationSpeed.y * deltaTime);
}

// --- player relative

void PlayerRelativeMover::Update() { Step(OrvanEngine::Time::get_deltaTime()); }

void PlayerRelativeMover::Step(float deltaTime) {
    const Vector2 stick = StickOf(moveJoystick);
    bool sidestepping = false;
    Vector3 movement = CharacterRelative(stick, forwardSpeed, backwardSpeed, sidestepSpeed, sidestepping);
    movement = ownTransform->TransformDirection(movement);
    Vector3 cameraTarget(0, 0, 0);
    if (sidestepping)
        cameraTarget.x = -0.5f * stick.x;
    else if (stick.y <= 0)
        cameraTarget.z = 0.75f * stick.y;
    if (!character->get_isGrounded()) cameraTarget.z = -0.25f * jumpSpeed;
    JumpOrFall(rotateJoystick, TapsOf(rotateJoystick) == 2, false, jumpSpeed, movement, deltaTime);
    const bool grounded = MoveBy(movement, deltaTime);
    if (cameraPivot != nullptr) {
        Vector3 local = cameraPivot->get_localPosition();
        local.x = OrvanEngine::Mathf::SmoothDamp(local.x, cameraTarget.x, cameraVelocity.x, kPivotDriftTimeX);
        local.z = OrvanEngine::Mathf::SmoothDamp(local.z, cameraTarget.z, cameraVelocity.z, kPivotDriftTimeZ);
        cameraPivot->set_localPosition(local);
    }
    if (!grounded) return;
    const Vector2 turn = StickOf(rotateJoystick);
    Turn(ownTransform, turn.x * rotationSpeed.x * deltaTime, cameraPivot, turn.y * rotationSpeed.y * deltaTime);
}

// --- side scroll

void SideScrollMover::Update() { Step(OrvanEngine::Time::get_deltaTime()); }

void SideScrollMover::Step(float deltaTime) {
    const float x = StickOf(moveJoystick).x;
    Vector3 movement = Vector3::get_right() * ((x > 0 ? forwardSpeed : backwardSpeed) * x);
    JumpOrFall(jumpJoystick, HeldOf(jumpJoystick), true, jumpSpeed, movement, deltaTime, true);
    MoveBy(movement, deltaTime);
}

}  // namespace Game
