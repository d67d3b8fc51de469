#include "Runtime/Physics/Joint.h"

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Graphics/Renderer.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"

namespace {

NxVec3 Kit(const Vector3f& v) { return NxVec3{v.x, v.y, v.z}; }

float KitLimit(float value) { return value == INFINITY ? physics_detail::kLargestFloat : value; }

}  // namespace

bool JointGameObjectActive(const Orvan::Component& component) {
    Orvan::GameObject* gameObject = component.GetGameObjectPtr();
    return gameObject && gameObject->IsActive();
}

Joint::Joint(MemoryLabel label, ObjectCreationMode mode) : Orvan::Component(label, mode) {}

Joint::~Joint() { ReleaseJoint(); }

void Joint::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    if (JointGameObjectActive(*this)) Create();
    else ReleaseJoint();
}

void Joint::Deactivate(int kind) {
    ReleaseJoint();
    Super::Deactivate(kind);
}

void Joint::Reset() {
    Super::Reset();
    m_Anchor = Vector3f(0, 0, 0);
    AABB bounds;
    if (Orvan::GameObject* gameObject = GetGameObjectPtr())
        if (GetLocalBoundsOfRendererOrMesh(*gameObject, bounds)) m_Anchor = Vector3f(0, bounds.center.y + bounds.extent.y, 0);
    m_ConnectedAnchor = Vector3f(0, 0, 0);
    m_AutoConfigureConnectedAnchor = true;
    m_Axis = Vector3f(1, 0, 0);
}

void Joint::CheckConsistency() {
    Super::CheckConsistency();
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    Rigidbody* connected = m_ConnectedBody;
    if (gameObject && connected && connected == gameObject->FindComponentDerivedFrom(kClassRigidbody))
        m_ConnectedBody = PPtr<Rigidbody>();
}

void Joint::SetAxis(const Vector3f& axis) {
    m_Axis = axis;
    ApplyFrames(1);
}
void Joint::SetAnchor(const Vector3f& anchor) {
    m_Anchor = anchor;
    ApplyFrames(2);
}
void Joint::SetConnectedAnchor(const Vector3f& anchor) {
    m_ConnectedAnchor = anchor;
    ApplyFrames(2);
}
void Joint::SetAutoConfigureConnectedAnchor(bool autoConfigure) {
    m_AutoConfigureConnectedAnchor = autoConfigure;
    ApplyFrames(3);
}

Rigidbody* Joint::GetConnectedBody() const { return m_ConnectedBody; }

void Joint::SetConnectedBody(PPtr<Rigidbody> body) {
    if (!(m_ConnectedBody == body)) m_ConnectedBody = body;
    if (JointGameObjectActive(*this)) Create();
}

void Joint::ReleaseJoint() {
    if (!m_Joint) return;
    if (NxScene* scene = GetPhysicsScene()) scene->releaseJoint(*m_Joint);
    m_Joint = nullptr;
}

Transform* Joint::ConnectedTransform() const {
    Rigidbody* connected = m_ConnectedBody;
    Orvan::GameObject* gameObject = connected ? connected->GetGameObjectPtr() : nullptr;
    return gameObject ? &gameObject->GetTransform() : nullptr;
}

void Joint::CalculateGlobalFrames(Vector3f& anchor, Vector3f& axis, Vector3f& normal) {
    axis = SqrMagnitude(m_Axis) < 1e-5f ? Vector3f(1, 0, 0) : m_Axis;
    normal = Cross(axis, m_Anchor);
    OrthoNormalize(axis, normal);
    const Transform& own = GetGameObject().GetTransform();
    anchor = own.TransformPoint(m_Anchor);
    axis = own.TransformDirection(axis);
    normal = own.TransformDirection(normal);
}

Vector3f Joint::CalculateConnectedAnchor(bool autoConfigure) {
    Transform* connected = ConnectedTransform();
    if (autoConfigure) {
        const Vector3f world = GetGameObject().GetTransform().TransformPoint(m_Anchor);
        if (!connected) return m_ConnectedAnchor = world;
        m_ConnectedAnchor = connected->InverseTransformPoint(world);
        return connected->TransformPoint(m_ConnectedAnchor);
    }
    return connected ? connected->TransformPoint(m_ConnectedAnchor) : m_ConnectedAnchor;
}

void Joint::SetupFrames(NxJointDesc& desc, int mask, int ownSlot) {
    Vector3f anchor, axis, normal;
    CalculateGlobalFrames(anchor, axis, normal);
    const Vector3f connected = CalculateConnectedAnchor(m_AutoConfigureConnectedAnchor);
    const Transform& own = GetGameObject().GetTransform();
    const Transform* other = ConnectedTransform();
    const int o = ownSlot, c = 1 - ownSlot;
    if (mask & 2) {
        desc.localAnchor[o] = Kit(own.InverseTransformDirection(anchor - own.GetPosition()));
        desc.localAnchor[c] = Kit(other ? other->InverseTransformDirection(connected - other->GetPosition()) : connected);
    }
    if (mask & 1) {
        desc.localNormal[o] = Kit(own.InverseTransformDirection(normal));
        desc.localAxis[o] = Kit(own.InverseTransformDirection(axis));
        desc.localNormal[c] = Kit(other ? other->InverseTransformDirection(normal) : normal);
        desc.localAxis[c] = Kit(other ? other->InverseTransformDirection(axis) : axis);
    }
}

bool Joint::FinalizeDescription(NxJointDesc& desc, int ownSlot) {
    desc.maxForce = KitLimit(m_BreakForce);
    desc.maxTorque = KitLimit(m_BreakTorque);
    desc.userData = this;
    desc.jointFlags = m_EnableCollision ? (desc.jointFlags | NX_JF_COLLISION_ENABLED)
                                        : (desc.jointFlags & ~uint32_t(NX_JF_COLLISION_ENABLED));
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    auto* own = gameObject ? static_cast<Rigidbody*>(gameObject->FindComponentDerivedFrom(kClassRigidbody)) : nullptr;
    if (own) {
        own->Create(true);
        own->UpdatePoseFromTransform();
    }
    NxActor* ownActor = own ? own->GetActor() : nullptr;
    if (!ownActor) {
        // Nothing to join: no body, or no kit.
        ReleaseJoint();
        return false;
    }
    const bool changed = desc.actor[ownSlot] != ownActor;
    desc.actor[ownSlot] = ownActor;
    NxActor* otherActor = nullptr;
    Rigidbody* connected = m_ConnectedBody;
    if (connected && JointGameObjectActive(*connected)) {
        connected->Create(true);
        connected->UpdatePoseFromTransform();
        otherActor = connected->GetActor();
    }
    const int other = 1 - ownSlot;
    if (desc.actor[other] != otherActor || changed) ReleaseJoint();
    desc.actor[other] = otherActor;
    if (!m_FramesSet || !m_Joint) {
        SetupFrames(desc, 3, ownSlot);
        m_FramesSet = true;
    }
    return true;
}

void Joint::ReadBackIfSimulating(NxJointDesc& desc) const {
    if (m_Joint && m_Joint->getState() == NX_JS_SIMULATING) m_Joint->saveToDesc(desc);
}

void Joint::LoadOrCreate(const NxJointDesc& desc) {
    if (m_Joint) {
        m_Joint->loadFromDesc(desc);
        return;
    }
    NxScene* scene = GetPhysicsScene();
    m_Joint = scene ? scene->createJoint(desc) : nullptr;
}

// ---------------------------------------------------------------- fixed joint

namespace {

void LockAll(NxD6JointDesc& desc) {
    desc.xMotion = desc.yMotion = desc.zMotion = NX_D6JOINT_MOTION_LOCKED;
    desc.swing1Motion = desc.swing2Motion = desc.twistMotion = NX_D6JOINT_MOTION_LOCKED;
}

}  // namespace

FixedJoint::FixedJoint(MemoryLabel label, ObjectCreationMode mode) : Joint(label, mode) {}
FixedJoint::~FixedJoint() = default;

template <class TransferFunction>
void FixedJoint::Transfer(TransferFunction& transfer) {
    Orvan::Component::Transfer(transfer);
    transfer.Transfer(m_ConnectedBody, "m_ConnectedBody", kMetaFlagPlainField);
    TransferTail(transfer);
}

ORVAN_DEFINE_TRANSFER(FixedJoint)
ORVAN_INSTANTIATE_TRANSFER(FixedJoint)

void FixedJoint::Create() {
    NxD6JointDesc desc;
    ReadBackIfSimulating(desc);
    LockAll(desc);
    if (!FinalizeDescription(desc, 0)) return;
    LoadOrCreate(desc);
}

void FixedJoint::ApplyFrames(int mask) {
    ApplyFramesOf<NxD6JointDesc>(mask, [](NxD6JointDesc&) {});
}

void FixedJoint::SetEnableCollision(bool enable) {
    SetEnableCollisionOf<NxD6JointDesc>(enable, [](NxD6JointDesc&) {});
}

ORVAN_DEFINE_OBJECT_PRODUCE(FixedJoint)
ORVAN_DEFINE_OBJECT_PRODUCE(Joint)
