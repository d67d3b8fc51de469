#include "Runtime/Physics2D/Joints2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Physics2D/Box2DAdapter.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

namespace {
float Clamp6(float v) { return std::clamp(v, -1000000.0f, 1000000.0f); }
float Positive6(float v) { return std::clamp(v, 0.0f, 1000000.0f); }
}  // namespace

// --- DistanceJoint2D ---------------------------------------------------------

DistanceJoint2D::DistanceJoint2D(MemoryLabel label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}

template <class TransferFunction>
void DistanceJoint2D::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Distance, "m_Distance");
    transfer.Transfer(m_MaxDistanceOnly, "m_MaxDistanceOnly");
    transfer.Align();
}
ORVAN_DEFINE_TRANSFER(DistanceJoint2D)
ORVAN_INSTANTIATE_TRANSFER(DistanceJoint2D)

void DistanceJoint2D::CheckConsistency() {
    Super::CheckConsistency();
    m_Distance = std::clamp(m_Distance, 0.005f, 1000000.0f);
}

void DistanceJoint2D::Reset() {
    Super::Reset();
    m_Distance = 1;
    m_MaxDistanceOnly = false;
}

void DistanceJoint2D::Create() {
    if (!CanCreate()) return;
    b2DistanceJointDef def;
    LocalAnchors(def.localAnchorA, def.localAnchorB);
    def.length = m_Distance;
    if (m_MaxDistanceOnly) {
        // 2.4.1 has no rope joint: a distance joint free below its maximum.
        def.minLength = 0;
        def.maxLength = m_Distance;
    } else {
        // A rigid rod: 2.4.1's default limits would leave the bodies free.
        def.minLength = def.maxLength = m_Distance;
    }
    def.stiffness = def.damping = 0;
    FinalizeCreateJoint(def);
}
ORVAN_DEFINE_OBJECT_PRODUCE(DistanceJoint2D)

// --- SpringJoint2D -----------------------------------------------------------

SpringJoint2D::SpringJoint2D(MemoryLabel label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}

template <class TransferFunction>
void SpringJoint2D::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Distance, "m_Distance");
    transfer.Transfer(m_DampingRatio, "m_DampingRatio");
    transfer.Transfer(m_Frequency, "m_Frequency");
}
ORVAN_DEFINE_TRANSFER(SpringJoint2D)
ORVAN_INSTANTIATE_TRANSFER(SpringJoint2D)

void SpringJoint2D::CheckConsistency() {
    Super::CheckConsistency();
    m_Distance = std::clamp(m_Distance, 0.005f, 1000000.0f);
    m_Frequency = Positive6(m_Frequency);
    m_DampingRatio = std::clamp(m_DampingRatio, 0.0f, 1.0f);
}

void SpringJoint2D::Reset() {
    Super::Reset();
    m_Distance = 1;
    m_DampingRatio = 0;
    m_Frequency = 1;
}

void SpringJoint2D::Create() {
    if (!CanCreate()) return;
    b2DistanceJointDef def;
    LocalAnchors(def.localAnchorA, def.localAnchorB);
    def.length = m_Distance;
    if (m_Frequency <= 0) def.minLength = def.maxLength = m_Distance;  // a rigid rod
    FinalizeCreateJoint(def);
    RefreshStiffness();
}

void SpringJoint2D::RefreshStiffness() {
    auto* joint = static_cast<b2DistanceJoint*>(m_Joint);
    if (!joint) return;
    float stiffness, damping;
    SpringToStiffness(m_Frequency, m_DampingRatio, joint->GetBodyA(), joint->GetBodyB(), stiffness, damping);
    joint->SetStiffness(stiffness);
    joint->SetDamping(damping);
}
ORVAN_DEFINE_OBJECT_PRODUCE(SpringJoint2D)

// --- HingeJoint2D ------------------------------------------------------------

HingeJoint2D::HingeJoint2D(MemoryLabel label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}

template <class TransferFunction>
void HingeJoint2D::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
    transfer.Transfer(m_UseLimits, "m_UseLimits");
    transfer.Align();
    transfer.Transfer(m_AngleLimits, "m_AngleLimits");
}
ORVAN_DEFINE_TRANSFER(HingeJoint2D)
ORVAN_INSTANTIATE_TRANSFER(HingeJoint2D)

void HingeJoint2D::CheckConsistency() {
    Super::CheckConsistency();
    m_Motor.m_MotorSpeed = Clamp6(m_Motor.m_MotorSpeed);
    m_Motor.m_MaximumMotorForce = Positive6(m_Motor.m_MaximumMotorForce);
    m_AngleLimits.m_LowerAngle = Clamp6(m_AngleLimits.m_LowerAngle);
    m_AngleLimits.m_UpperAngle = Clamp6(m_AngleLimits.m_UpperAngle);
}

void HingeJoint2D::Reset() {
    Super::Reset();
    m_UseMotor = m_UseLimits = false;
    m_Motor = JointMotor2D{};
    m_AngleLimits = JointAngleLimit2D{};
}

void HingeJoint2D::Create() {
    if (!CanCreate()) return;
    b2Body* a = BodyA();
    if (!a) return;
    b2RevoluteJointDef def;
    LocalAnchors(def.localAnchorA, def.localAnchorB);
    def.referenceAngle = hasReferenceAngle ? referenceAngle : BodyB()->GetAngle() - a->GetAngle();
    def.enableLimit = m_UseLimits;
    def.lowerAngle = m_AngleLimits.m_LowerAngle * kDegreesToRadians;
    def.upperAngle = m_AngleLimits.m_UpperAngle * kDegreesToRadians;
    if (def.lowerAngle > def.upperAngle) std::swap(def.lowerAngle, def.upperAngle);
    def.enableMotor = m_UseMotor;
    def.motorSpeed = m_Motor.m_MotorSpeed * kDegreesToRadians;
    def.maxMotorTorque = m_Motor.m_MaximumMotorForce;
    FinalizeCreateJoint(def);
}

void HingeJoint2D::DestroyJoint(bool forget) {
    if (forget) hasReferenceAngle = false;
    else if (m_Joint) referenceAngle = static_cast<b2RevoluteJoint*>(m_Joint)->GetReferenceAngle(), hasReferenceAngle = true;
    Super::DestroyJoint(forget);
}
ORVAN_DEFINE_OBJECT_PRODUCE(HingeJoint2D)

// --- SliderJoint2D -----------------------------------------------------------

SliderJoint2D::SliderJoint2D(MemoryLabel label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}

template <class TransferFunction>
void SliderJoint2D::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Angle, "m_Angle");
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
    transfer.Transfer(m_UseLimits, "m_UseLimits");
    transfer.Align();
    transfer.Transfer(m_TranslationLimits, "m_TranslationLimits");
}
ORVAN_DEFINE_TRANSFER(SliderJoint2D)
ORVAN_INSTANTIATE_TRANSFER(SliderJoint2D)

void SliderJoint2D::CheckConsistency() {
    Super::CheckConsistency();
    m_Motor.m_MotorSpeed = Clamp6(m_Motor.m_MotorSpeed);
    m_Motor.m_MaximumMotorForce = Positive6(m_Motor.m_MaximumMotorForce);
    m_TranslationLimits.m_LowerTranslation = Clamp6(m_TranslationLimits.m_LowerTranslation);
    m_TranslationLimits.m_UpperTranslation =
        std::max(Clamp6(m_TranslationLimits.m_UpperTranslation), m_TranslationLimits.m_LowerTranslation);
    m_Angle = Clamp6(m_Angle);
    AnchoredJoint2D::CheckConsistency();
}

void SliderJoint2D::Reset() {
    Super::Reset();
    m_Angle = 0;
    m_UseMotor = m_UseLimits = false;
    m_Motor = JointMotor2D{};
    m_TranslationLimits = JointTranslationLimits2D{};
}

void SliderJoint2D::Create() {
    if (!CanCreate()) return;
    b2Body* a = BodyA();
    if (!a) return;
    b2PrismaticJointDef def;
    LocalAnchors(def.localAnchorA, def.localAnchorB);
    const float angle = m_Angle * kDegreesToRadians;
    def.localAxisA.Set(std::cos(angle), std::sin(angle));
    def.referenceAngle = hasReferenceAngle ? referenceAngle : BodyB()->GetAngle() - a->GetAngle();
    def.enableLimit = m_UseLimits;
    def.lowerTranslation = m_TranslationLimits.m_LowerTranslation;
    def.upperTranslation = m_TranslationLimits.m_UpperTranslation;
    if (def.lowerTranslation > def.upperTranslation) std::swap(def.lowerTranslation, def.upperTranslation);
    def.enableMotor = m_UseMotor;
    def.maxMotorForce = m_Motor.m_MaximumMotorForce;
    def.motorSpeed = m_Motor.m_MotorSpeed * kDegreesToRadians;  // the degree factor, as stored
    FinalizeCreateJoint(def);
}

void SliderJoint2D::DestroyJoint(bool forget) {
    if (forget) hasReferenceAngle = false;
    else if (m_Joint) referenceAngle = static_cast<b2PrismaticJoint*>(m_Joint)->GetReferenceAngle(), hasReferenceAngle = true;
    Super::DestroyJoint(forget);
}
ORVAN_DEFINE_OBJECT_PRODUCE(SliderJoint2D)

// --- WheelJoint2D ------------------------------------------------------------

WheelJoint2D::WheelJoint2D(MemoryLabel label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}

template <class TransferFunction>
void WheelJoint2D::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Suspension, "m_Suspension");
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
}
ORVAN_DEFINE_TRANSFER(WheelJoint2D)
ORVAN_INSTANTIATE_TRANSFER(WheelJoint2D)

void WheelJoint2D::CheckConsistency() {
    Super::CheckConsistency();
    m_Motor.m_MotorSpeed = Clamp6(m_Motor.m_MotorSpeed);
    m_Motor.m_MaximumMotorForce = Positive6(m_Motor.m_MaximumMotorForce);
    m_Suspension.m_DampingRatio = std::clamp(m_Suspension.m_DampingRatio, 0.0f, 1.0f);
    m_Suspension.m_Frequency = Positive6(m_Suspension.m_Frequency);
    m_Suspension.m_Angle = Clamp6(m_Suspension.m_Angle);
}

void WheelJoint2D::Reset() {
    Super::Reset();
    m_Suspension = JointSuspension2D{};
    m_UseMotor = false;
    m_Motor = JointMotor2D{};
}

void WheelJoint2D::Create() {
    // Without a connected rigidbody the wheel silently has no joint.
    if (!CanCreate() || !m_ConnectedRigidBody.Get()) return;
    b2WheelJointDef def;
    LocalAnchors(def.localAnchorA, def.localAnchorB);
    const float angle = (m_Suspension.m_Angle / 360) * 2 * 3.1415927f;
    def.localAxisA.Set(std::cos(angle), std::sin(angle));
    def.enableMotor = m_UseMotor;
    def.maxMotorTorque = m_Motor.m_MaximumMotorForce;
    def.motorSpeed = m_Motor.m_MotorSpeed * kDegreesToRadians;
    FinalizeCreateJoint(def);
    RefreshStiffness();
}

void WheelJoint2D::RefreshStiffness() {
    auto* joint = static_cast<b2WheelJoint*>(m_Joint);
    if (!joint) return;
    float stiffness, damping;
    SpringToStiffness(m_Suspension.m_Frequency, m_Suspension.m_DampingRatio, joint->GetBodyA(), joint->GetBodyB(),
                      stiffness, damping);
    joint->SetStiffness(stiffness);
    joint->SetDamping(damping);
}
ORVAN_DEFINE_OBJECT_PRODUCE(WheelJoint2D)
