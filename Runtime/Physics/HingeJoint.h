#pragma once
#include "Runtime/Physics/Joint.h"
#include "Runtime/Physics/JointSpring.h"

// The motor of a hinge: a target speed in degrees per second.
struct JointMotor {
    float targetVelocity = 0, force = 0;
    int freeSpin = 0;
    static const char* GetTypeString() { return "JointMotor"; }
    static constexpr size_t kMinSerializedByteSize = 12;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(targetVelocity, "targetVelocity", kMetaFlagPlainField);
        transfer.Transfer(force, "force");
        transfer.Transfer(freeSpin, "freeSpin", kMetaFlagBoolean);
    }
};

// The angle limits of a hinge (degrees) with the bounce at each.
struct JointLimits {
    float min = 0, max = 0, minBounce = 0, maxBounce = 0;
    static const char* GetTypeString() { return "JointLimits"; }
    static constexpr size_t kMinSerializedByteSize = 16;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(min, "min", kMetaFlagPlainField);
        transfer.Transfer(max, "max", kMetaFlagPlainField);
        transfer.Transfer(minBounce, "minBounce", kMetaFlagPlainField);
        transfer.Transfer(maxBounce, "maxBounce", kMetaFlagPlainField);
    }
};

// Lets the two bodies turn about the joint axis only (class 59): a kit
// revolute joint with an optional spring, motor and limits.
class HingeJoint : public Joint {
    ORVAN_DECLARE_OBJECT_CLASS(HingeJoint, Joint)
    ORVAN_DECLARE_TRANSFER

public:
    HingeJoint(MemoryLabel label, ObjectCreationMode mode);
    ~HingeJoint() override;

    void Create() override;
    void ApplyFrames(int mask) override;
    void SetEnableCollision(bool enable) override;

    bool m_UseSpring = false;
    JointSpring m_Spring;
    bool m_UseMotor = false;
    JointMotor m_Motor;
    bool m_UseLimits = false;
    JointLimits m_Limits;
};
