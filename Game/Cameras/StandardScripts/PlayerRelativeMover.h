#pragma once
#include "Game/Cameras/StandardScripts/JoystickMover.h"
#include "Game/Cameras/StandardScripts/ScreenJoystick.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class PlayerRelativeMover : public JoystickMover {
    SR_CLASS(PlayerRelativeMover, JoystickMover);

public:
    SR_FIELD(sr::Ref<ScreenJoystick>, rotateJoystick);
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, cameraPivot);
    SR_FIELD(float, forwardSpeed) = 4.f;
    SR_FIELD(float, backwardSpeed) = 1.f;
    SR_FIELD(float, sidestepSpeed) = 1.f;
    SR_FIELD(float, jumpSpeed) = 8.f;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, cameraVelocity);

    void Step(float deltaTime);

protected:
    SR_METHOD(Update);
    void Update();
    sr::Ref<ScreenJoystick> get_SecondJoystick() const override { return rotateJoystick; }
};

}  // namespace Game
