#pragma once
#include "Runtime/Physics2D/Joint2D.h"

struct JointMotor2D {
    float m_MotorSpeed = 0;  // degrees per second
    float m_MaximumMotorForce = 10000;
    static const char* GetTypeString() { return "JointMotor2D"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_MotorSpeed, "m_MotorSpeed");
        transfer.Transfer(m_MaximumMotorForce, "m_MaximumMotorForce");
    }
};

struct JointAngleLimit2D {
    float m_LowerAngle = 0;  // degrees
    float m_UpperAngle = 359;
    static const char* GetTypeString() { return "JointAngleLimit2D"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_LowerAngle, "m_LowerAngle");
        transfer.Transfer(m_UpperAngle, "m_UpperAngle");
    }
};

struct JointTranslationLimits2D {
    float m_LowerTranslation = 0;
    float m_UpperTranslation = 0;
    static const char* GetTypeString() { return "JointTranslationLimits2D"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_LowerTranslation, "m_LowerTranslation");
        transfer.Transfer(m_UpperTranslation, "m_UpperTranslation");
    }
};

struct JointSuspension2D {
    float m_DampingRatio = 0.7f;
    float m_Frequency = 2;
    float m_Angle = 90;  // degrees
    static const char* GetTypeString() { return "JointSuspension2D"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.SetVersion(2);
        transfer.Transfer(m_DampingRatio, "m_DampingRatio");
        transfer.Transfer(m_Frequency, "m_Frequency");
        transfer.Transfer(m_Angle, "m_Angle");
    }
};

// Keeps its bodies at a distance (class 232): a rigid rod, or with
// m_MaxDistanceOnly a rope that only stops them separating.
class DistanceJoint2D : public AnchoredJoint2D {
    ORVAN_DECLARE_OBJECT_CLASS(DistanceJoint2D, AnchoredJoint2D)
    ORVAN_DECLARE_TRANSFER

public:
    DistanceJoint2D(MemoryLabel label, ObjectCreationMode mode);
    void CheckConsistency() override;
    void Reset() override;
    void Create() override;

    float m_Distance = 1;
    bool m_MaxDistanceOnly = false;
};

// A spring between its bodies (class 231); frequency 0 is a rigid rod.
class SpringJoint2D : public AnchoredJoint2D {
    ORVAN_DECLARE_OBJECT_CLASS(SpringJoint2D, AnchoredJoint2D)
    ORVAN_DECLARE_TRANSFER

public:
    SpringJoint2D(MemoryLabel label, ObjectCreationMode mode);
    void CheckConsistency() override;
    void Reset() override;
    void Create() override;
    void RefreshStiffness() override;

    float m_Distance = 1;
    float m_DampingRatio = 0;
    float m_Frequency = 1;
};

// A pin with optional motor and angle limits (class 233).
class HingeJoint2D : public AnchoredJoint2D {
    ORVAN_DECLARE_OBJECT_CLASS(HingeJoint2D, AnchoredJoint2D)
    ORVAN_DECLARE_TRANSFER

public:
    HingeJoint2D(MemoryLabel label, ObjectCreationMode mode);
    void CheckConsistency() override;
    void Reset() override;
    void Create() override;
    void DestroyJoint(bool forgetReferenceAngle) override;

    bool m_UseMotor = false;
    JointMotor2D m_Motor;
    bool m_UseLimits = false;
    JointAngleLimit2D m_AngleLimits;

    bool hasReferenceAngle = false;
    float referenceAngle = 0;
};

// Slides body A along an axis (class 234).
class SliderJoint2D : public AnchoredJoint2D {
    ORVAN_DECLARE_OBJECT_CLASS(SliderJoint2D, AnchoredJoint2D)
    ORVAN_DECLARE_TRANSFER

public:
    SliderJoint2D(MemoryLabel label, ObjectCreationMode mode);
    void CheckConsistency() override;
    void Reset() override;
    void Create() override;
    void DestroyJoint(bool forgetReferenceAngle) override;

    float m_Angle = 0;
    bool m_UseMotor = false;
    JointMotor2D m_Motor;
    bool m_UseLimits = false;
    JointTranslationLimits2D m_TranslationLimits;

    bool hasReferenceAngle = false;
    float referenceAngle = 0;
};

// A wheel on a suspension (class 235); needs a connected rigidbody.
class WheelJoint2D : public AnchoredJoint2D {
    ORVAN_DECLARE_OBJECT_CLASS(WheelJoint2D, AnchoredJoint2D)
    ORVAN_DECLARE_TRANSFER

public:
    WheelJoint2D(MemoryLabel label, ObjectCreationMode mode);
    void CheckConsistency() override;
    void Reset() override;
    void Create() override;
    void RefreshStiffness() override;

    JointSuspension2D m_Suspension;
    bool m_UseMotor = false;
    JointMotor2D m_Motor;
};
