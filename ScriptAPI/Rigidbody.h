#pragma once
#include <cstdint>

#include "ScriptAPI/Component.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Vector3.h"

namespace OrvanEngine {

// How a force or torque is applied; the values are the physics kit's own.
enum class ForceMode : int32_t {
    Force = 0,
    Impulse = 1,
    VelocityChange = 2,
    Acceleration = 5,
};
SR_ENUM(ForceMode, "OrvanEngine", "ForceMode");

// A 3D physics body (engine calls).
class Rigidbody : public Component {
    SR_CLASS_IN("OrvanEngine", Rigidbody, Component);

public:
    Vector3 get_velocity();
    void set_velocity(Vector3 value);
    Vector3 get_angularVelocity();
    void set_angularVelocity(Vector3 value);
    float get_drag();
    void set_drag(float value);
    float get_angularDrag();
    void set_angularDrag(float value);
    void set_useGravity(bool value);
    bool get_isKinematic();
    void set_isKinematic(bool value);
    void set_freezeRotation(bool value);
    Vector3 get_centerOfMass();
    Vector3 get_position();
    void set_position(Vector3 value);

    void AddForce(Vector3 force, ForceMode mode);
    void AddForce(Vector3 force);
    void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
};

}  // namespace OrvanEngine
