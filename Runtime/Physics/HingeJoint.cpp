#include "Runtime/Physics/HingeJoint.h"

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

namespace {

float ClampHingeLimit(float degrees) {
    if (degrees < -360 || degrees > 360) {
        ErrorString("Joint limits for hinge joint out of bounds. Limits need to be between -360 and 360 degrees.");
        return degrees < -360 ? -360.0f : 360.0f;
    }
    return degrees;
}

}  // namespace

HingeJoint::HingeJoint(MemoryLabel label, ObjectCreationMode mode) : Joint(label, mode) {}
HingeJoint::~HingeJoint() = default;

template <class TransferFunction>
void HingeJoint::Transfer(TransferFunction& transfer) {
    Orvan::Component::Transfer(transfer);
    TransferHead(transfer, true);
    transfer.Transfer(m_UseSpring, "m_UseSpring");
    transfer.Align();
    transfer.Transfer(m_Spring, "m_Spring");
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
    transfer.Transfer(m_UseLimits, "m_UseLimits");
    transfer.Align();
    transfer.Transfer(m_Limits, "m_Limits");
    TransferTail(transfer);
}

ORVAN_DEFINE_TRANSFER(HingeJoint)
ORVAN_INSTANTIATE_TRANSFER(HingeJoint)

void HingeJoint::Create() {
    NxRevoluteJointDesc desc;
    ReadBackIfSimulating(desc);
    desc.motor.velTarget = JointRadians(m_Motor.targetVelocity);
    desc.motor.maxForce = m_Motor.force;
    desc.motor.freeSpin = m_Motor.freeSpin;
    const float low = JointRadians(ClampHingeLimit(m_Limits.min));
    const float high = JointRadians(ClampHingeLimit(m_Limits.max));
    if (low <= high) {
        desc.limit.low = {low, m_Limits.minBounce, 0};
        desc.limit.high = {high, m_Limits.maxBounce, 0};
    } else {
        desc.limit.low = {high, m_Limits.maxBounce, 0};
        desc.limit.high = {low, m_Limits.minBounce, 0};
    }
    desc.spring.spring = m_Spring.spring;
    desc.spring.damper = m_Spring.damper;
    desc.spring.targetValue = JointRadians(m_Spring.targetPosition);
    desc.flags = (m_UseLimits ? NX_RJF_LIMIT_ENABLED : 0u) | (m_UseMotor ? NX_RJF_MOTOR_ENABLED : 0u) |
                 (m_UseSpring ? NX_RJF_SPRING_ENABLED : 0u);
    if (!FinalizeDescription(desc, 0)) return;
    LoadOrCreate(desc);
}

void HingeJoint::ApplyFrames(int mask) {
    ApplyFramesOf<NxRevoluteJointDesc>(mask, [](NxRevoluteJointDesc&) {});
}

void HingeJoint::SetEnableCollision(bool enable) {
    SetEnableCollisionOf<NxRevoluteJointDesc>(enable, [](NxRevoluteJointDesc&) {});
}

ORVAN_DEFINE_OBJECT_PRODUCE(HingeJoint)
