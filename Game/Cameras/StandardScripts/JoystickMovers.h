#pragma once
// Two of the character controls driven by screen joysticks, each moving the
// character controller of its object: relative to a camera (the second
// stick turns the camera's pivot), and along the world's x axis only. The
// first-person and the character-relative ones, and the base they all
// share (the start, the stop, gravity, the jump velocity and the move),
// have headers of their own. They see only the script API.

#include "Game/Cameras/StandardScripts/ScreenJoystick.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Transform.h"
#include "Game/Cameras/StandardScripts/JoystickMover.h"

namespace Game {

class CameraRelativeMover : public JoystickMover {
    SR_CLASS(CameraRelativeMover, JoystickMover);

public:
    SR_FIELD(sr::Ref<ScreenJoystick>, rotateJoystick);
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, cameraPivot);
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, cameraTransform);
    SR_FIELD(float, speed) = 5.f;
    SR_FIELD(float, jumpSpeed) = 8.f;

    void Step(float deltaTime);

protected:
    SR_METHOD(Update);
    void Update();
    sr::Ref<ScreenJoystick> get_SecondJoystick() const override { return rotateJoystick; }
};

class SideScrollMover : public JoystickMover {
    SR_CLASS(SideScrollMover, JoystickMover);

public:
    SR_FIELD(sr::Ref<ScreenJoystick>, jumpJoystick);
    SR_FIELD(float, forwardSpeed) = 4.f;
    SR_FIELD(float, backwardSpeed) = 4.f;
    SR_FIELD(float, jumpSpeed) = 16.f;

    void Step(float deltaTime);

protected:
    SR_METHOD(Update);
    void Update();
    sr::Ref<ScreenJoystick> get_SecondJoystick() const override { return jumpJoystick; }
};

}  // namespace Game
