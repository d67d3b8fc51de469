#include "Runtime/Physics/ConfigurableJoint.h"

#include <utility>

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics/PhysicsManager.h"

namespace {

NxVec3 Kit(const Vector3f& v) { return NxVec3{v.x, v.y, v.z}; }
NxJointDriveDesc KitDrive(const JointDrive& d) { return {d.mode, d.positionSpring, d.positionDamper, d.maximumForce}; }

}  // namespace

ConfigurableJoint::ConfigurableJoint(MemoryLabel label, ObjectCreationMode mode) : Joint(label, mode) {}
ConfigurableJoint::~ConfigurableJoint() = default;

template <class TransferFunction>
void ConfigurableJoint::Transfer(TransferFunction& transfer) {
    Orvan::Component::Transfer(transfer);
    TransferHead(transfer, true);
    transfer.Transfer(m_SecondaryAxis, "m_SecondaryAxis", kMetaFlagVectorValue);
    transfer.Transfer(m_XMotion, "m_XMotion");
    transfer.Transfer(m_YMotion, "m_YMotion");
    transfer.Transfer(m_ZMotion, "m_ZMotion");
    transfer.Transfer(m_AngularXMotion, "m_AngularXMotion");
    transfer.Transfer(m_AngularYMotion, "m_AngularYMotion");
    transfer.Transfer(m_AngularZMotion, "m_AngularZMotion");
    transfer.Transfer(m_LinearLimit, "m_LinearLimit");
    transfer.Transfer(m_LowAngularXLimit, "m_LowAngularXLimit");
    transfer.Transfer(m_HighAngularXLimit, "m_HighAngularXLimit");
    transfer.Transfer(m_AngularYLimit, "m_AngularYLimit");
    transfer.Transfer(m_AngularZLimit, "m_AngularZLimit");
    transfer.Transfer(m_TargetPosition, "m_TargetPosition", kMetaFlagVectorValue);
    transfer.Transfer(m_TargetVelocity, "m_TargetVelocity", kMetaFlagVectorValue);
    transfer.Transfer(m_XDrive, "m_XDrive");
    transfer.Transfer(m_YDrive, "m_YDrive");
    transfer.Transfer(m_ZDrive, "m_ZDrive");
    transfer.Transfer(m_TargetRotation, "m_TargetRotation", kMetaFlagVectorValue);
    transfer.Transfer(m_TargetAngularVelocity, "m_TargetAngularVelocity", kMetaFlagVectorValue);
    transfer.Transfer(m_RotationDriveMode, "m_RotationDriveMode");
    transfer.Transfer(m_AngularXDrive, "m_AngularXDrive");
    transfer.Transfer(m_AngularYZDrive, "m_AngularYZDrive");
    transfer.Transfer(m_SlerpDrive, "m_SlerpDrive");
    transfer.Transfer(m_ProjectionMode, "m_ProjectionMode");
    transfer.Transfer(m_ProjectionDistance, "m_ProjectionDistance");
    transfer.Transfer(m_ProjectionAngle, "m_ProjectionAngle");
    transfer.Transfer(m_ConfiguredInWorldSpace, "m_ConfiguredInWorldSpace");
    transfer.Transfer(m_SwapBodies, "m_SwapBodies");
    transfer.Align();
    TransferTail(transfer);
}

ORVAN_DEFINE_TRANSFER(ConfigurableJoint)
ORVAN_INSTANTIATE_TRANSFER(ConfigurableJoint)

void ConfigurableJoint::Reset() {
    Super::Reset();
    m_SecondaryAxis = Vector3f(0, 1, 0);
    m_XMotion = m_YMotion = m_ZMotion = 2;
    m_AngularXMotion = m_AngularYMotion = m_AngularZMotion = 2;
    m_LinearLimit = m_LowAngularXLimit = m_HighAngularXLimit = m_AngularYLimit = m_AngularZLimit = SoftJointLimit();
    m_XDrive = m_YDrive = m_ZDrive = m_AngularXDrive = m_AngularYZDrive = m_SlerpDrive = JointDrive();
    m_TargetPosition = m_TargetVelocity = m_TargetAngularVelocity = Vector3f(0, 0, 0);
    m_TargetRotation = Quaternionf(0, 0, 0, 1);
    m_RotationDriveMode = 0;
    m_ProjectionMode = 0;
    m_ProjectionDistance = 0.1f;
    m_ProjectionAngle = 5;
    m_ConfiguredInWorldSpace = false;
    m_SwapBodies = false;
}

void ConfigurableJoint::SetSecondaryAxis(const Vector3f& axis) {
    m_SecondaryAxis = axis;
    ApplyFramesOf<NxD6JointDesc>(1, [](NxD6JointDesc&) {}, OwnSlot());
}

void ConfigurableJoint::CalculateGlobalFrames(Vector3f& anchor, Vector3f& axis, Vector3f& normal) {
    axis = SqrMagnitude(m_Axis) < 1e-5f ? Vector3f(1, 0, 0) : m_Axis;
    normal = m_SecondaryAxis;
    OrthoNormalize(axis, normal);
    const Transform& own = GetGameObject().GetTransform();
    anchor = own.TransformPoint(m_Anchor);
    if (!m_ConfiguredInWorldSpace) {
        axis = own.TransformDirection(axis);
        normal = own.TransformDirection(normal);
    }
}

void ConfigurableJoint::Create() {
    NxD6JointDesc desc;
    ReadBackIfSimulating(desc);
    desc.xMotion = m_XMotion;
    desc.yMotion = m_YMotion;
    desc.zMotion = m_ZMotion;
    desc.twistMotion = m_AngularXMotion;
    desc.swing1Motion = m_AngularYMotion;
    desc.swing2Motion = m_AngularZMotion;
    desc.linearLimit = {m_LinearLimit.limit, m_LinearLimit.bounciness, m_LinearLimit.spring, m_LinearLimit.damper};
    desc.twistLimit.low = AngularSoftLimit(m_LowAngularXLimit);
    desc.twistLimit.high = AngularSoftLimit(m_HighAngularXLimit);
    if (desc.twistLimit.low.value > desc.twistLimit.high.value) std::swap(desc.twistLimit.low, desc.twistLimit.high);
    desc.swing1Limit = AngularSoftLimit(m_AngularYLimit);
    desc.swing2Limit = AngularSoftLimit(m_AngularZLimit);
    desc.xDrive = KitDrive(m_XDrive);
    desc.yDrive = KitDrive(m_YDrive);
    desc.zDrive = KitDrive(m_ZDrive);
    desc.twistDrive = KitDrive(m_AngularXDrive);
    desc.swingDrive = KitDrive(m_AngularYZDrive);
    desc.slerpDrive = KitDrive(m_SlerpDrive);
    desc.drivePosition = Kit(m_TargetPosition);
    desc.driveOrientation = NxQuat{m_TargetRotation.x, m_TargetRotation.y, m_TargetRotation.z, m_TargetRotation.w};
    desc.driveLinearVelocity = Kit(m_TargetVelocity);
    desc.driveAngularVelocity = Kit(m_TargetAngularVelocity);
    desc.projectionMode = m_ProjectionMode;
    desc.projectionDistance = m_ProjectionDistance;
    desc.projectionAngle = JointRadians(m_ProjectionAngle);
    desc.flags = m_RotationDriveMode ? NX_D6JOINT_SLERP_DRIVE : 0u;
    if (!FinalizeDescription(desc, OwnSlot())) return;
    if (m_Joint) {
        m_Joint->loadFromDesc(desc);
        if (m_Joint->getState() == NX_JS_BROKEN) {
            ReleaseJoint();
            NxScene* scene = GetPhysicsScene();
            m_Joint = scene ? scene->createJoint(desc) : nullptr;
        }
        return;
    }
    LoadOrCreate(desc);
}

void ConfigurableJoint::ApplyFrames(int mask) {
    ApplyFramesOf<NxD6JointDesc>(mask, [](NxD6JointDesc&) {}, OwnSlot());
}

void ConfigurableJoint::SetEnableCollision(bool enable) {
    SetEnableCollisionOf<NxD6JointDesc>(enable, [](NxD6JointDesc&) {});
}

ORVAN_DEFINE_OBJECT_PRODUCE(ConfigurableJoint)
