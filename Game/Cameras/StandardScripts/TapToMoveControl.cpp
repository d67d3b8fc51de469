#include "Game/Cameras/StandardScripts/TapToMoveControl.h"

#include <cmath>

#include "Game/Cameras/StandardScripts/JoystickMover.h"
#include "Game/Cameras/StandardScripts/ScreenJoystick.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Physics.h"
#include "ScriptAPI/RaycastHit.h"
#include "ScriptAPI/Time.h"
#include "Game/Cameras/StandardScripts/LineOfSightZoomCamera.h"

namespace Game {

using OrvanEngine::Mathf;
using OrvanEngine::Touch;
using OrvanEngine::Vector2;
using OrvanEngine::Vector3;

namespace {

bool IsDown(const Touch& touch) {
    return touch.get_phase() != ScreenTouchPhase::Ended && touch.get_phase() != ScreenTouchPhase::Canceled;
}
// Moving, stationary or ended: a touch that carries on.
bool CarriesOn(const Touch& touch) {
    const int32_t phase = touch.get_phase();
    return phase == ScreenTouchPhase::Moved || phase == ScreenTouchPhase::Stationary ||
           phase == ScreenTouchPhase::Ended;
}
Vector2 LastPosition(const Touch& touch) { return touch.get_position() - touch.get_deltaPosition(); }

// The angle in degrees between two lines' directions, 0 when they agree.
float AngleBetween(Vector2 a, Vector2 b) {
    const float dot = Vector2::Dot(a.get_normalized(), b.get_normalized());
    return dot < 1 ? Mathf::Acos(dot) * 57.29578f : 0.f;
}

}  // namespace

// --- tap to move

void TapToMoveControl::Start() {
    ownTransform = get_transform();
    if (cameraObject != nullptr) {
        zoomCamera = cameraObject->GetComponent<LineOfSightZoomCamera>();
        cam = cameraObject->GetComponent<OrvanEngine::Camera>();
    }
    character = GetComponent<OrvanEngine::CharacterController>();
    ResetGesture();
    if (const sr::Ref<OrvanEngine::GameObject> spawn =
            OrvanEngine::GameObject::Find(sr::Str(JoystickMover::SpawnPointName));
        spawn != nullptr)
        ownTransform->set_position(spawn->get_transform()->get_position());
}

void TapToMoveControl::ResetGesture() {
    state = TapGestureState::Idle;
    firstFingerId = -1;
    secondFingerId = -1;
}

void TapToMoveControl::Update() {
    Track(CurrentTouches(), OrvanEngine::Time::get_time(), OrvanEngine::Time::get_frameCount(),
          OrvanEngine::Time::get_deltaTime());
}

void TapToMoveControl::LateUpdate() { TurnPivot(OrvanEngine::Time::get_deltaTime()); }

void TapToMoveControl::TurnPivot(float deltaTime) {
    if (cameraPivot == nullptr) return;
    Vector3 angles = cameraPivot->get_eulerAngles();
    angles.y = Mathf::SmoothDampAngle(angles.y, targetYaw, yawVelocity, kYawSmoothTime, INFINITY, deltaTime);
    cameraPivot->set_eulerAngles(angles);
}

void TapToMoveControl::Track(const std::vector<Touch>& touches, float now, int32_t frame, float deltaTime) {
    if (touches.empty())
        ResetGesture();
    else
        ReadGesture(touches, now, frame, deltaTime);
    MoveCharacter(touches, deltaTime);
}

void TapToMoveControl::ReadGesture(const std::vector<Touch>& touches, float now, int32_t frame, float deltaTime) {
    if (state == TapGestureState::Idle) {
        for (const Touch& touch : touches) {
            if (!IsDown(touch)) continue;
            state = TapGestureState::OneFinger;
            firstTouchTime = now;
            firstFingerId = touch.get_fingerId();
            firstStartPosition = touch.get_position();
            firstStartFrame = frame;
            break;
        }
    }
    if (state == TapGestureState::OneFinger) {
        for (const Touch& touch : touches) {
            if (touch.get_phase() == ScreenTouchPhase::Canceled) continue;
            if (touches.size() >= 2 && touch.get_fingerId() != firstFingerId) {
                state = TapGestureState::TwoFingers;
                secondFingerId = touch.get_fingerId();
                secondStartPosition = touch.get_position();
                secondStartFrame = frame;
                break;
            }
            if (touches.size() == 1 && touch.get_fingerId() == firstFingerId &&
                (now > firstTouchTime + holdTimeToMove || touch.get_phase() == ScreenTouchPhase::Ended)) {
                state = TapGestureState::Steering;
                break;
            }
        }
    }
    if (state == TapGestureState::TwoFingers) {
        const Touch* first = nullptr;
        const Touch* second = nullptr;
        for (const Touch& touch : touches) {
            const int32_t finger = touch.get_fingerId();
            if (touch.get_phase() == ScreenTouchPhase::Began) {
                if (finger == firstFingerId && firstStartFrame == frame) {
                    first = &touch;
                } else if (finger != firstFingerId && finger != secondFingerId) {
                    secondFingerId = finger;
                    second = &touch;
                }
            } else if (CarriesOn(touch)) {
                if (finger == firstFingerId)
                    first = &touch;
                else if (finger == secondFingerId)
                    second = &touch;
            }
        }
        if (first == nullptr) {
            state = TapGestureState::Draining;
        } else if (second != nullptr) {
            const Vector2 startLine = secondStartPosition - firstStartPosition;
            const Vector2 line = second->get_position() - first->get_position();
            if (AngleBetween(startLine, line) > rotateThreshold)
                state = TapGestureState::Twisting;
            else if (std::fabs(startLine.get_magnitude() - line.get_magnitude()) > zoomThreshold)
                state = TapGestureState::Pinching;
        }
    }
    if (state == TapGestureState::Pinching || state == TapGestureState::Twisting) {
        const Touch* first = nullptr;
        const Touch* second = nullptr;
        for (const Touch& touch : touches) {
            if (!CarriesOn(touch)) continue;
            if (touch.get_fingerId() == firstFingerId) first = &touch;
            if (touch.get_fingerId() == secondFingerId) second = &touch;
        }
        if (first == nullptr)
            state = TapGestureState::Draining;
        else if (second != nullptr)
            HandleTwoFingers(*first, *second, deltaTime);
    }
}

void TapToMoveControl::HandleTwoFingers(const Touch& first, const Touch& second, float deltaTime) {
    const Vector2 line = second.get_position() - first.get_position();
    const Vector2 lastLine = LastPosition(second) - LastPosition(first);
    if (state == TapGestureState::Twisting && allowRotate) {
        const float dot = Vector2::Dot(line.get_normalized(), lastLine.get_normalized());
        if (dot >= 1) return;
        const Vector3 cross =
            Vector3::Normalize(Vector3::Cross(Vector3(line.x, line.y, 0), Vector3(lastLine.x, lastLine.y, 0)));
        targetYaw += Mathf::Acos(dot) * 57.29578f * cross.z;
        if (targetYaw < 0)
            targetYaw += 360;
        else if (targetYaw >= 360)
            targetYaw -= 360;
    } else if (state == TapGestureState::Pinching && allowZoom && zoomCamera != nullptr) {
        zoomCamera->zoom += (line.get_magnitude() - lastLine.get_magnitude()) * zoomRate * deltaTime;
    }
}

void TapToMoveControl::MoveCharacter(const std::vector<Touch>& touches, float deltaTime) {
    if (character == nullptr) return;
    if (touches.size() == 1 && state == TapGestureState::Steering) {
        const Touch& touch = touches[0];
        const Vector3 at(touch.get_position().x, touch.get_position().y, 0);
        const bool onJump = jumpButton != nullptr && jumpButton->HitTest(at);
        if (character->get_isGrounded() && onJump) {
            velocity = character->get_velocity();
            velocity.y = jumpSpeed;
        } else if (!onJump && touch.get_phase() != ScreenTouchPhase::Began && cam != nullptr) {
            OrvanEngine::RaycastHit hit;
            if (OrvanEngine::Physics::Raycast(cam->ScreenPointToRay(at), hit, INFINITY, kGroundMask)) {
                if (Vector3::Distance(hit.get_point(), ownTransform->get_position()) > moveThreshold)
                    targetLocation = hit.get_point();
                moving = true;
            }
        }
    }
    Vector3 movement(0, 0, 0);
    if (moving) {
        movement = targetLocation - ownTransform->get_position();
        movement.y = 0;
        if (movement.get_magnitude() < 1)
            moving = false;
        else
            movement = Vector3::Normalize(movement) * speed;
    }
    if (!character->get_isGrounded()) {
        velocity.y += OrvanEngine::Physics::get_gravity().y * deltaTime;
        movement.x *= airControlFactor;
        movement.z *= airControlFactor;
    }
    movement = (movement + velocity + OrvanEngine::Physics::get_gravity()) * deltaTime;
    character->Move(movement);
    if (character->get_isGrounded()) velocity = Vector3(0, 0, 0);
    JoystickMover::FaceMovement(ownTransform, character);
}

}  // namespace Game
