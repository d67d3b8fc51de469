#include "Runtime/Physics/CharacterJoint.h"

#include <algorithm>
#include <utility>

#include "Runtime/Core/Math/Matrix3x3f.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"

NxJointLimitSoftDesc AngularSoftLimit(const SoftJointLimit& limit) {
    return NxJointLimitSoftDesc{JointRadians(limit.limit), limit.bounciness, limit.spring, limit.damper};
}

namespace {

void LimitAngles(NxD6JointDesc& desc) {
    desc.swing1Motion = desc.swing2Motion = desc.twistMotion = NX_D6JOINT_MOTION_LIMITED;
}

}  // namespace

CharacterJoint::CharacterJoint(MemoryLabel label, ObjectCreationMode mode) : Joint(label, mode) {}
CharacterJoint::~CharacterJoint() = default;

template <class TransferFunction>
void CharacterJoint::Transfer(TransferFunction& transfer) {
    Orvan::Component::Transfer(transfer);
    TransferHead(transfer, true);
    transfer.Transfer(m_SwingAxis, "m_SwingAxis", kMetaFlagVectorValue);
    transfer.Transfer(m_LowTwistLimit, "m_LowTwistLimit");
    transfer.Transfer(m_HighTwistLimit, "m_HighTwistLimit");
    transfer.Transfer(m_Swing1Limit, "m_Swing1Limit");
    transfer.Transfer(m_Swing2Limit, "m_Swing2Limit");
    TransferTail(transfer);
}

ORVAN_DEFINE_TRANSFER(CharacterJoint)
ORVAN_INSTANTIATE_TRANSFER(CharacterJoint)

void CharacterJoint::Reset() {
    Super::Reset();
    m_DriveSpring = 50;
    m_DriveDamper = 5;
    m_DriveMaximumForce = 20;
    m_LowTwistLimit = {-20, 0, 0, 0};
    m_HighTwistLimit = {70, 0, 0, 0};
    m_Swing1Limit = {40, 0, 0, 0};
    m_Swing2Limit = {0, 0, 0, 0};
}

void CharacterJoint::CheckConsistency() {
    Super::CheckConsistency();
    m_LowTwistLimit.limit = std::clamp(m_LowTwistLimit.limit, -180.0f, 180.0f);
    m_HighTwistLimit.limit = std::clamp(m_HighTwistLimit.limit, -180.0f, 180.0f);
    m_Swing1Limit.limit = std::clamp(m_Swing1Limit.limit, 0.0f, 180.0f);
    m_Swing2Limit.limit = std::clamp(m_Swing2Limit.limit, 0.0f, 180.0f);
}

void CharacterJoint::SetSwingAxis(const Vector3f& axis) {
    m_SwingAxis = axis;
    ApplyFrames(1);
}

void CharacterJoint::CalculateGlobalFrames(Vector3f& anchor, Vector3f& axis, Vector3f& normal) {
    axis = SqrMagnitude(m_Axis) < 1e-5f ? Vector3f(1, 0, 0) : m_Axis;
    normal = m_SwingAxis;
    OrthoNormalize(axis, normal);
    const Transform& own = GetGameObject().GetTransform();
    anchor = own.TransformPoint(m_Anchor);
    axis = own.TransformDirection(axis);
    normal = own.TransformDirection(normal);
    Matrix3x3f rows;
    rows.SetBasisTransposed(axis, normal, Cross(axis, normal));
    m_ConfigurationRotation = MatrixToQuaternion(rows) * Conjugate(own.GetRotation());
}

void CharacterJoint::Create() {
    NxD6JointDesc desc;
    ReadBackIfSimulating(desc);
    desc.xMotion = desc.yMotion = desc.zMotion = NX_D6JOINT_MOTION_LOCKED;
    desc.twistLimit.low = AngularSoftLimit(m_LowTwistLimit);
    desc.twistLimit.high = AngularSoftLimit(m_HighTwistLimit);
    if (desc.twistLimit.low.value > desc.twistLimit.high.value) std::swap(desc.twistLimit.low, desc.twistLimit.high);
    desc.swing1Limit = AngularSoftLimit(m_Swing1Limit);
    desc.swing2Limit = AngularSoftLimit(m_Swing2Limit);
    LimitAngles(desc);
    desc.driveAngularVelocity = NxVec3{m_TargetAngularVelocity.x, m_TargetAngularVelocity.y, m_TargetAngularVelocity.z};
    desc.flags = NX_D6JOINT_SLERP_DRIVE;
    const NxJointDriveDesc drive{m_DriveType, m_DriveSpring, m_DriveDamper, m_DriveMaximumForce};
    desc.swingDrive = desc.twistDrive = desc.slerpDrive = drive;
    if (!FinalizeDescription(desc, 0)) return;
    LoadOrCreate(desc);
    if (!m_Joint) return;
    const Quaternionf rotation = GetGameObject().GetTransform().GetRotation();
    const float length = Magnitude(rotation);
    m_CreationRotation = length < 1e-5f ? Quaternionf(0, 0, 0, 1) : rotation / length;
    const Quaternionf& k = m_ConfigurationRotation;
    const Quaternionf target = k * Conjugate(m_CreationRotation) * Conjugate(k);
    m_Joint->setDriveOrientation(NxQuat{target.x, target.y, target.z, target.w});
}

void CharacterJoint::ApplyFrames(int mask) {
    ApplyFramesOf<NxD6JointDesc>(mask, LimitAngles);
}

void CharacterJoint::SetEnableCollision(bool enable) {
    SetEnableCollisionOf<NxD6JointDesc>(enable, LimitAngles);
}

ORVAN_DEFINE_OBJECT_PRODUCE(CharacterJoint)
