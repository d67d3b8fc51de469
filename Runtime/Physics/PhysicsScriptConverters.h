#pragma once

class CharacterController;
struct Collision;
struct ControllerHitRecord;
namespace System {
class Object;
}

// The script objects the physics messages carry ("OnCollision*" and
// "OnControllerColliderHit"). The module's scripting library fills these
// when it registers; without it a collision message carries no object and a
// controller hit sends no message.
struct PhysicsScriptConverters {
    System::Object* (*collision)(const Collision& collision) = nullptr;
    System::Object* (*controllerHit)(CharacterController& controller, const ControllerHitRecord& hit) = nullptr;
};
PhysicsScriptConverters& GetPhysicsScriptConverters();
