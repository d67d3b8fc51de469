#pragma once
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Physics/CharacterJoint.h"

// A drive of a D6 joint: the kit drive type, spring, damper and force limit.
struct JointDrive {
    int mode = 0;
    float positionSpring = 0, positionDamper = 0, maximumForce = 3.4028235e38f;
    static const char* GetTypeString() { return "JointDrive"; }
    static constexpr size_t kMinSerializedByteSize = 16;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.SetVersion(2);
        transfer.Transfer(mode, "mode", kMetaFlagPlainField);
        transfer.Transfer(positionSpring, "positionSpring", kMetaFlagPlainField);
        transfer.Transfer(positionDamper, "positionDamper", kMetaFlagPlainField);
        transfer.Transfer(maximumForce, "maximumForce", kMetaFlagPlainField);
    }
};

// The whole kit D6 joint (class 153): motions, limits, drives and targets
// per degree of freedom, frames optionally in world space, bodies optionally
// swapped between the actor slots.
class ConfigurableJoint : public Joint {
    ORVAN_DECLARE_OBJECT_CLASS(ConfigurableJoint, Joint)
    ORVAN_DECLARE_TRANSFER

public:
    ConfigurableJoint(MemoryLabel label, ObjectCreationMode mode);
    ~ConfigurableJoint() override;

    static void InitializeClass() {}
    static void CleanupClass() {}

    void Reset() override;
    void CalculateGlobalFrames(Vector3f& anchor, Vector3f& axis, Vector3f& normal) override;
    void Create() override;
    void ApplyFrames(int mask) override;
    void SetEnableCollision(bool enable) override;
    virtual void SetSecondaryAxis(const Vector3f& axis);

    int OwnSlot() const { return m_SwapBodies ? 1 : 0; }

    Vector3f m_SecondaryAxis{0, 0, 0};
    int m_XMotion = 2, m_YMotion = 2, m_ZMotion = 2;
    int m_AngularXMotion = 2, m_AngularYMotion = 2, m_AngularZMotion = 2;
    SoftJointLimit m_LinearLimit, m_LowAngularXLimit, m_HighAngularXLimit, m_AngularYLimit, m_AngularZLimit;
    Vector3f m_TargetPosition{0, 0, 0};
    Vector3f m_TargetVelocity{0, 0, 0};
    JointDrive m_XDrive, m_YDrive, m_ZDrive;
    Quaternionf m_TargetRotation{0, 0, 0, 1};
    Vector3f m_TargetAngularVelocity{0, 0, 0};
    int m_RotationDriveMode = 0;
    JointDrive m_AngularXDrive, m_AngularYZDrive, m_SlerpDrive;
    int m_ProjectionMode = 0;
    float m_ProjectionDistance = 0.1f;
    float m_ProjectionAngle = 5;
    bool m_ConfiguredInWorldSpace = false;
    bool m_SwapBodies = false;
};
