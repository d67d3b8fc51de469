#pragma once
#include "Game/Cameras/StandardScripts/JoystickMover.h"
#include "Game/Cameras/StandardScripts/ScreenJoystick.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class FirstPersonMover : public JoystickMover {
    SR_CLASS(FirstPersonMover, JoystickMover);

public:
    SR_FIELD(sr::Ref<ScreenJoystick>, rotateJoystick);  // optional: the tilt turns without it
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, cameraPivot);
    SR_FIELD(float, forwardSpeed) = 4.f;
    SR_FIELD(float, backwardSpeed) = 1.f;
    SR_FIELD(float, sidestepSpeed) = 1.f;
    SR_FIELD(float, jumpSpeed) = 8.f;
    SR_FIELD(float, pitchUpTilt) = 0.6f;
    SR_FIELD(float, pitchDownTilt) = 0.4f;
    SR_FIELD(float, yawTiltMinimum) = 0.1f;

    // The turn (x yaw, y pitch, before the rates) for a device acceleration.
    OrvanEngine::Vector2 TiltTurn(OrvanEngine::Vector3 acceleration) const;
    void Step(float deltaTime, OrvanEngine::Vector3 acceleration);

protected:
    SR_METHOD(Update);
    void Update();
    sr::Ref<ScreenJoystick> get_SecondJoystick() const override { return rotateJoystick; }
};

}  // namespace Game
