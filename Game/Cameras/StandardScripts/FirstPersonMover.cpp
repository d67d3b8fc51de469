#include "Game/Cameras/StandardScripts/FirstPersonMover.h"

#include <cmath>

#include "Game/Cameras/StandardScripts/MoverInput.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Vector2;
using OrvanEngine::Vector3;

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
        CharacterRelative(MoverInput::StickOf(moveJoystick), forwardSpeed, backwardSpeed, sidestepSpeed, sidestepping);
    movement = ownTransform->TransformDirection(movement);
    const sr::Ref<ScreenJoystick> jumpStick = rotateJoystick != nullptr ? rotateJoystick : moveJoystick;
    JumpOrFall(jumpStick, MoverInput::TapsOf(jumpStick) >= 2, true, jumpSpeed, movement, deltaTime);
    if (!MoveBy(movement, deltaTime)) return;
    const Vector2 turn = rotateJoystick != nullptr ? rotateJoystick->value : TiltTurn(acceleration);
    MoverInput::Turn(ownTransform, turn.x * rotationSpeed.x * deltaTime,
                     cameraPivot, -turn.y * rotationSpeed.y * deltaTime);
}

}  // namespace Game
