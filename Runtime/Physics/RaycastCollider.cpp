#include "Runtime/Physics/RaycastCollider.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/Logging/LogMessage.h"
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

RaycastCollider::RaycastCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}
RaycastCollider::~RaycastCollider() = default;

template <class TransferFunction>
void RaycastCollider::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Align();
    transfer.Transfer(m_Center, "m_Center", kMetaFlagPlainField);
    transfer.Transfer(m_Length, "m_Length", kMetaFlagPlainField);
}

ORVAN_DEFINE_TRANSFER(RaycastCollider)
ORVAN_INSTANTIATE_TRANSFER(RaycastCollider)

void RaycastCollider::Reset() {
    Super::Reset();
    m_Center = Vector3f(0, 0, 0);
    m_Length = 1;
}

void RaycastCollider::ResetToDefaults() {
    Super::ResetToDefaults();
    AABB bounds;
    if (Orvan::GameObject* gameObject = GetGameObjectPtr(); gameObject && GetLocalBoundsOfRendererOrMesh(*gameObject, bounds)) {
        SetLength(bounds.extent.y);
        SetCenter(bounds.center);
    } else {
        SetLength(1);
        SetCenter(Vector3f(0, 0, 0));
    }
}

void RaycastCollider::OnAfterLoad(int mode) {
    if (m_Shape) {
        SetLength(m_Length);
        SetCenter(m_Center);
    }
    Super::OnAfterLoad(mode);
}

float RaycastCollider::GetGlobalLength() const {
    const float sy = GetGameObject().GetTransform().GetLossyScale().y;
    return std::max(std::fabs(m_Length * sy), 0.00001f);
}

ColliderPose RaycastCollider::CalculateTransform() const {
    const Transform& transform = GetGameObject().GetTransform();
    ColliderPose pose;
    pose.position = transform.TransformPoint(Vector3f(m_Center.x, m_Center.y - 0.5f * m_Length, m_Center.z));
    pose.rotation = Normalize(transform.GetRotation()) * Quaternionf(1, 0, 0, -4.37114e-08f);
    return pose;
}

void RaycastCollider::Create(Rigidbody* ignore) {
    DestroyShape();
    NxCapsuleShapeDesc desc;
    desc.radius = m_IsTrigger ? 0.05f : 0.00001f;
    desc.height = GetGlobalLength();
    desc.capsuleFlags |= 1;  // swept shape
    FinalizeCreate(desc, true, ignore);
}

void RaycastCollider::ScaleChanged() {
    if (m_Shape) m_Shape->setHeight(GetGlobalLength());
}

bool RaycastCollider::ComputeLocalPose(const Transform&, const Transform& body, ColliderPose& out) {
    const ColliderPose world = CalculateTransform();
    return PoseInBodyFrame(body, world.position, world.rotation, out);
}

void RaycastCollider::TransformChanged(uint32_t mask) {
    // No re-attachment on a parent change and no mass update.
    if (!m_Shape) return;
    if (Rigidbody* body = GetAttachedRigidbody()) {
        ColliderPose pose;
        if (ComputeLocalPose(GetGameObject().GetTransform(), body->GetGameObject().GetTransform(), pose))
            m_Shape->setLocalPose(ToKitPose(pose.position, pose.rotation));
    } else {
        UpdateShapeGlobalPose();
    }
    if (mask & 0x8) ScaleChanged();
}

void RaycastCollider::UpdateShapeGlobalPose() {
    if (!m_Shape) return;
    const ColliderPose pose = CalculateTransform();
    NxActor& actor = m_Shape->getActor();
    actor.setGlobalPosition(NxVec3{pose.position.x, pose.position.y, pose.position.z});
    actor.setGlobalOrientationQuat(NxQuat{pose.rotation.x, pose.rotation.y, pose.rotation.z, pose.rotation.w});
}

void RaycastCollider::SetLength(float length) {
    if (m_Length != length) m_Length = length;
    if (m_Shape) m_Shape->setHeight(GetGlobalLength());
}

void RaycastCollider::SetCenter(const Vector3f& centre) {
    if (!(m_Center == centre)) m_Center = centre;
    if (m_Shape) TransformChanged(3);
}

ORVAN_DEFINE_OBJECT_PRODUCE(RaycastCollider)
