#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Physics/Joint.h"

// A limit of a D6 joint: the value in degrees (or a distance) with its
// bounce, spring and damper.
struct SoftJointLimit {
    float limit = 0, bounciness = 0, spring = 0, damper = 0;
    static const char* GetTypeString() { return "SoftJointLimit"; }
    static constexpr size_t kMinSerializedByteSize = 16;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(limit, "limit", kMetaFlagPlainField);
        transfer.Transfer(bounciness, "bounciness", kMetaFlagPlainField);
        transfer.Transfer(spring, "spring", kMetaFlagPlainField);
        transfer.Transfer(damper, "damper", kMetaFlagPlainField);
    }
};

// The kit soft limit of a limit given in degrees.
NxJointLimitSoftDesc AngularSoftLimit(const SoftJointLimit& limit);

// A ball-and-socket joint with limited twist and swings (class 144): a kit
// D6 joint with the linear motions locked, and a rotation drive that is not
// stored.
class CharacterJoint : public Joint {
    ORVAN_DECLARE_OBJECT_CLASS(CharacterJoint, Joint)
    ORVAN_DECLARE_TRANSFER

public:
    CharacterJoint(MemoryLabel label, ObjectCreationMode mode);
    ~CharacterJoint() override;

    void Reset() override;
    void CheckConsistency() override;
    void CalculateGlobalFrames(Vector3f& anchor, Vector3f& axis, Vector3f& normal) override;
    void Create() override;
    void ApplyFrames(int mask) override;
    void SetEnableCollision(bool enable) override;
    virtual void SetSwingAxis(const Vector3f& axis);

    const Quaternionf& GetConfigurationRotation() const { return m_ConfigurationRotation; }
    const Quaternionf& GetCreationRotation() const { return m_CreationRotation; }

    Vector3f m_SwingAxis{0, 1, 0};
    SoftJointLimit m_LowTwistLimit{-20, 0, 0, 0};
    SoftJointLimit m_HighTwistLimit{70, 0, 0, 0};
    SoftJointLimit m_Swing1Limit{40, 0, 0, 0};
    SoftJointLimit m_Swing2Limit{0, 0, 0, 0};

private:
    uint8_t m_DriveType = 0;
    float m_DriveSpring = 50;
    float m_DriveDamper = 5;
    float m_DriveMaximumForce = 20;
    Vector3f m_TargetAngularVelocity{0, 0, 0};
    Quaternionf m_CreationRotation{0, 0, 0, 1};
    Quaternionf m_ConfigurationRotation{0, 0, 0, 1};
};
