#pragma once
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Objects/Behaviour.h"

// Pushes four constant vectors into its game object's Rigidbody on every
// fixed step (class 75).
class ConstantForce : public Behaviour {
    ORVAN_DECLARE_OBJECT_CLASS(ConstantForce, Behaviour)
    ORVAN_DECLARE_TRANSFER

public:
    ConstantForce(MemoryLabel label, ObjectCreationMode mode);
    ~ConstantForce() override;

    void Reset() override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    Vector3f m_Force{0, 0, 0};
    Vector3f m_RelativeForce{0, 0, 0};
    Vector3f m_Torque{0, 0, 0};
    Vector3f m_RelativeTorque{0, 0, 0};
};
