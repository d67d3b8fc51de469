#pragma once
#include <string_view>

#include "Game/Cameras/StandardScripts/ScreenJoystick.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class JoystickMover : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(JoystickMover, OrvanEngine::ScriptBehaviour);
    SR_ATTRIBUTE(
        sr::Attr<OrvanEngine::ComponentRequirementAttribute>(sr::GetSystemType<OrvanEngine::CharacterController>()));

public:
    // The object a character starts on when the scene has it.
    static constexpr std::string_view SpawnPointName = "SpawnPoint";
    // The message that stops a control.
    static constexpr std::string_view StopControlMessage = "StopControl";
    // Speeds up to this do not turn the character.
    static constexpr float kFacingSpeed = 0.1f;

    SR_FIELD(sr::Ref<ScreenJoystick>, moveJoystick);
    SR_FIELD(float, airControlFactor) = 0.25f;
    SR_FIELD(OrvanEngine::Vector2, rotationSpeed) = OrvanEngine::Vector2(50, 25);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, ownTransform);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::CharacterController>, character);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, velocity);
    SR_NONSERIALIZED_FIELD(bool, canJump) = true;

    // Turns the character to the controller's level velocity when it moves
    // faster than kFacingSpeed.
    static void FaceMovement(const sr::Ref<OrvanEngine::Transform>& turned,
                             const sr::Ref<OrvanEngine::CharacterController>& controller);
    // The joysticks stop and so does the control.
    void StopControl();

protected:
    SR_METHOD(Start);
    SR_METHOD(StopControl);
    void Start();
    // The second stick (turning or jumping), if the control has one.
    virtual sr::Ref<ScreenJoystick> get_SecondJoystick() const { return nullptr; }
    // On the ground: re-armed while the jump stick is not held, then a jump
    // when asked (and armed, when guarded). In the air: gravity, and the air
    // control on the movement across (x and z, or x alone).
    void JumpOrFall(const sr::Ref<ScreenJoystick>& jumpStick, bool asked, bool guarded, float jumpSpeed,
                    OrvanEngine::Vector3& movement, float deltaTime, bool acrossXOnly = false);
    // The jump's velocity: the controller's, going up at the speed.
    OrvanEngine::Vector3 JumpVelocity(float jumpSpeed);
    // Gravity on the carried velocity while airborne.
    void Fall(float deltaTime);
    // Adds the carried velocity and gravity, moves by the frame's share and
    // clears the velocity on the ground; true when grounded after it.
    bool MoveBy(OrvanEngine::Vector3 movement, float deltaTime);
    // The stick's movement relative to the character: a sidestep when x
    // leads, forward or backward otherwise; sidestepping tells whether x led.
    static OrvanEngine::Vector3 CharacterRelative(OrvanEngine::Vector2 stick, float forwardSpeed,
                                                  float backwardSpeed, float sidestepSpeed, bool& sidestepping);
};

}  // namespace Game
