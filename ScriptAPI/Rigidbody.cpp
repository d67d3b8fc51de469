#include "ScriptAPI/Rigidbody.h"

#include "ScriptAPI/PhysicsInternalCalls.h"

namespace OrvanEngine {

namespace calls = PhysicsInternalCalls;

Vector3 Rigidbody::get_velocity() {
    Vector3 value;
    calls::Rigidbody_GetVelocity(this, &value);
    return value;
}
void Rigidbody::set_velocity(Vector3 value) { calls::Rigidbody_SetVelocity(this, &value); }
Vector3 Rigidbody::get_angularVelocity() {
    Vector3 value;
    calls::Rigidbody_GetAngularVelocity(this, &value);
    return value;
}
void Rigidbody::set_angularVelocity(Vector3 value) { calls::Rigidbody_SetAngularVelocity(this, &value); }
float Rigidbody::get_drag() { return calls::Rigidbody_GetDrag(this); }
void Rigidbody::set_drag(float value) { calls::Rigidbody_SetDrag(this, value); }
float Rigidbody::get_angularDrag() { return calls::Rigidbody_GetAngularDrag(this); }
void Rigidbody::set_angularDrag(float value) { calls::Rigidbody_SetAngularDrag(this, value); }
void Rigidbody::set_useGravity(bool value) { calls::Rigidbody_SetUseGravity(this, value); }
bool Rigidbody::get_isKinematic() { return calls::Rigidbody_GetIsKinematic(this); }
void Rigidbody::set_isKinematic(bool value) { calls::Rigidbody_SetIsKinematic(this, value); }
void Rigidbody::set_freezeRotation(bool value) { calls::Rigidbody_SetFreezeRotation(this, value); }
Vector3 Rigidbody::get_centerOfMass() {
    Vector3 value;
    calls::Rigidbody_GetCenterOfMass(this, &value);
    return value;
}
Vector3 Rigidbody::get_position() {
    Vector3 value;
    calls::Rigidbody_GetPosition(this, &value);
    return value;
}
void Rigidbody::set_position(Vector3 value) { calls::Rigidbody_SetPosition(this, &value); }

void Rigidbody::AddForce(Vector3 force, ForceMode mode) { calls::Rigidbody_AddForce(this, &force, int32_t(mode)); }
void Rigidbody::AddForce(Vector3 force) { calls::Rigidbody_AddForce(this, &force, int32_t(ForceMode::Force)); }
void Rigidbody::AddForce(float x, float y, float z, ForceMode mode) { AddForce(Vector3(x, y, z), mode); }
void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) { calls::Rigidbody_AddTorque(this, &torque, int32_t(mode)); }
void Rigidbody::MovePosition(Vector3 position) { calls::Rigidbody_MovePosition(this, &position); }
void Rigidbody::MoveRotation(Quaternion rotation) { calls::Rigidbody_MoveRotation(this, &rotation); }

}  // namespace OrvanEngine
