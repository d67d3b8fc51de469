#include "Runtime/Physics/CapsuleCollider.h"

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

CapsuleCollider::CapsuleCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}
CapsuleCollider::~CapsuleCollider() = default;

template <class TransferFunction>
void CapsuleCollider::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Align();
    transfer.Transfer(m_Radius, "m_Radius", kMetaFlagPlainField);
    transfer.Transfer(m_Height, "m_Height", kMetaFlagPlainField);
    transfer.Transfer(m_Direction, "m_Direction");
    transfer.Transfer(m_Center, "m_Center");
}

ORVAN_DEFINE_TRANSFER(CapsuleCollider)
ORVAN_INSTANTIATE_TRANSFER(CapsuleCollider)

void CapsuleCollider::Reset() {
    Super::Reset();
    m_Radius = 0.5f;
    m_Height = 1;
    m_Direction = 1;
    m_Center = Vector3f(0, 0, 0);
}

void CapsuleCollider::ResetToDefaults() {
    Super::ResetToDefaults();
    AABB bounds;
    if (Orvan::GameObject* gameObject = GetGameObjectPtr(); gameObject && GetLocalBoundsOfRendererOrMesh(*gameObject, bounds)) {
        SetRadius(std::max(bounds.extent.x, bounds.extent.z));
        SetHeight(bounds.extent.y * 2);
        SetCenter(bounds.center);
    } else {
        SetRadius(0.5f);
        SetHeight(1);
        SetCenter(Vector3f(0, 0, 0));
    }
}

void CapsuleCollider::OnAfterLoad(int mode) {
    if (m_Shape) {
        SetRadius(m_Radius);
        SetHeight(m_Height);
        SetCenter(m_Center);
        TransformChanged(kColliderChangedBit);
    }
    Super::OnAfterLoad(mode);
}

void CapsuleCollider::GetGlobalExtents(float& radius, float& height) const {
    const Vector3f s = GetGameObject().GetTransform().GetLossyScale();
    const float r = m_Radius * std::max(std::fabs(s.x), std::fabs(s.z));
    const float full = std::max(std::fabs(m_Height * s.y), 0.00001f);
    height = std::max(full - 2 * r, 0.00001f);
    radius = std::max(r, 0.00001f);
}

ColliderPose CapsuleCollider::CalculateTransform() const {
    const Transform& transform = GetGameObject().GetTransform();
    constexpr float kHalf = 0.70710678f;
    Quaternionf direction(1, 0, 0, -4.37114e-08f);
    if (m_Direction == 0) direction = Quaternionf(0, 0, kHalf, kHalf);
    else if (m_Direction == 2) direction = Quaternionf(kHalf, 0, 0, kHalf);
    ColliderPose pose;
    pose.position = transform.TransformPoint(m_Center);
    pose.rotation = Normalize(transform.GetRotation()) * direction;
    return pose;
}

void CapsuleCollider::Create(Rigidbody* ignore) {
    DestroyShape();
    NxCapsuleShapeDesc desc;
    GetGlobalExtents(desc.radius, desc.height);
    desc.capsuleFlags = 0;
    FinalizeCreate(desc, true, ignore);
}

void CapsuleCollider::ScaleChanged() {
    if (!m_Shape) return;
    float radius, height;
    GetGlobalExtents(radius, height);
    m_Shape->setRadius(radius);
    m_Shape->setHeight(height);
    UpdateCCDSkeleton();
}

AABB CapsuleCollider::GetBounds() {
    if (!m_Shape) return Collider::GetBounds();
    float radius, height;
    GetGlobalExtents(radius, height);
    const ColliderPose pose = CalculateTransform();
    const Vector3f a = pose.position + RotateVectorByQuat(pose.rotation, Vector3f(0, -height / 2, 0));
    const Vector3f b = pose.position + RotateVectorByQuat(pose.rotation, Vector3f(0, height / 2, 0));
    const Vector3f mn(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
    const Vector3f mx(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
    return AABB((mn + mx) * 0.5f, (mx - mn) * 0.5f + Vector3f(radius, radius, radius));
}

bool CapsuleCollider::ComputeLocalPose(const Transform&, const Transform& body, ColliderPose& out) {
    const ColliderPose world = CalculateTransform();
    return PoseInBodyFrame(body, world.position, world.rotation, out);
}

void CapsuleCollider::TransformChanged(uint32_t mask) { PrimitiveTransformChanged(mask); }

void CapsuleCollider::UpdateShapeGlobalPose() {
    if (!m_Shape) return;
    const ColliderPose pose = CalculateTransform();
    NxActor& actor = m_Shape->getActor();
    actor.setGlobalPosition(NxVec3{pose.position.x, pose.position.y, pose.position.z});
    actor.setGlobalOrientationQuat(NxQuat{pose.rotation.x, pose.rotation.y, pose.rotation.z, pose.rotation.w});
}

void CapsuleCollider::SetRadius(float radius) {
    if (m_Radius != radius) m_Radius = radius;
    if (!m_Shape) return;
    float kitRadius, kitHeight;
    GetGlobalExtents(kitRadius, kitHeight);
    m_Shape->setRadius(kitRadius);
    UpdateRigidbodyMass();
    UpdateCCDSkeleton();
}

void CapsuleCollider::SetHeight(float height) {
    if (m_Height != height) m_Height = height;
    if (!m_Shape) return;
    float kitRadius, kitHeight;
    GetGlobalExtents(kitRadius, kitHeight);
    m_Shape->setHeight(kitHeight);
    UpdateRigidbodyMass();
    UpdateCCDSkeleton();
}

void CapsuleCollider::SetDirection(int direction) {
    m_Direction = direction;
    if (m_Shape) TransformChanged(kColliderChangedBit);
}

void CapsuleCollider::SetCenter(const Vector3f& centre) {
    if (!(m_Center == centre)) m_Center = centre;
    if (m_Shape) TransformChanged(0x80000003u);
}

NxCCDSkeleton* CapsuleCollider::CreateCCDSkeleton(float scale) {
    if (!GetPhysicsSDK()) return nullptr;
    float radius, height;
    GetGlobalExtents(radius, height);
    const float r = radius * scale, h = height * scale;
    const float points[10][3] = {{0, -r - h, 0}, {-r, -h, 0}, {0, -h, -r}, {r, -h, 0}, {0, -h, r},
                                 {-r, h, 0},     {0, h, -r},  {r, h, 0},   {0, h, r},  {0, r + h, 0}};
    const uint32_t triangles[16][3] = {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 1}, {1, 5, 6}, {1, 6, 2},
                                       {2, 6, 7}, {2, 7, 3}, {3, 7, 8}, {3, 8, 4}, {4, 8, 5}, {4, 5, 1},
                                       {9, 6, 5}, {9, 7, 6}, {9, 8, 7}, {9, 5, 8}};
    NxSimpleTriangleMesh mesh;
    mesh.numVertices = 10, mesh.numTriangles = 16;
    mesh.points = &points[0][0], mesh.triangles = &triangles[0][0];
    return GetPhysicsSDK()->createCCDSkeleton(mesh);
}

ORVAN_DEFINE_OBJECT_PRODUCE(CapsuleCollider)
