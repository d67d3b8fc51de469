#include "Runtime/Physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Graphics/Renderer.h"
#include "Runtime/Physics/PhysicsManager.h"

SphereCollider::SphereCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}
SphereCollider::~SphereCollider() = default;

template <class TransferFunction>
void SphereCollider::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Align();
    transfer.Transfer(m_Radius, "m_Radius", kMetaFlagPlainField);
    transfer.Transfer(m_Center, "m_Center");
}

ORVAN_DEFINE_TRANSFER(SphereCollider)
ORVAN_INSTANTIATE_TRANSFER(SphereCollider)

void SphereCollider::Reset() {
    Super::Reset();
    m_Radius = 0.5f;
    m_Center = Vector3f(0, 0, 0);
}

void SphereCollider::ResetToDefaults() {
    Super::ResetToDefaults();
    AABB bounds;
    if (Orvan::GameObject* gameObject = GetGameObjectPtr(); gameObject && GetLocalBoundsOfRendererOrMesh(*gameObject, bounds)) {
        SetRadius(std::max({bounds.extent.x, bounds.extent.y, bounds.extent.z}));
        SetCenter(bounds.center);
    } else {
        SetRadius(0.5f);
        SetCenter(Vector3f(0, 0, 0));
    }
}

void SphereCollider::OnAfterLoad(int mode) {
    if (m_Shape) {
        SetRadius(m_Radius);
        SetCenter(m_Center);
    }
    Super::OnAfterLoad(mode);
}

float SphereCollider::GetGlobalRadius() const {
    const Vector3f s = GetGameObject().GetTransform().GetLossyScale();
    const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return std::max(std::fabs(m_Radius * scale), 0.00001f);
}

void SphereCollider::Create(Rigidbody* ignore) {
    DestroyShape();
    NxSphereShapeDesc desc;
    desc.radius = GetGlobalRadius();
    FinalizeCreate(desc, true, ignore);
}

void SphereCollider::ScaleChanged() {
    if (!m_Shape) return;
    m_Shape->setRadius(GetGlobalRadius());
    UpdateCCDSkeleton();
}

AABB SphereCollider::GetBounds() {
    if (!m_Shape) return Collider::GetBounds();
    const float r = GetGlobalRadius();
    return AABB(GetGameObject().GetTransform().TransformPoint(m_Center), Vector3f(r, r, r));
}

bool SphereCollider::ComputeLocalPose(const Transform& own, const Transform& body, ColliderPose& out) {
    return ComputeCenteredLocalPose(own, body, m_Center, out);
}

void SphereCollider::TransformChanged(uint32_t mask) { PrimitiveTransformChanged(mask); }

void SphereCollider::UpdateShapeGlobalPose() { SetCenteredGlobalPose(m_Center); }

void SphereCollider::SetRadius(float radius) {
    if (m_Radius != radius) m_Radius = radius;
    if (!m_Shape) return;
    m_Shape->setRadius(GetGlobalRadius());
    UpdateRigidbodyMass();
    UpdateCCDSkeleton();
}

void SphereCollider::SetCenter(const Vector3f& centre) {
    if (!(m_Center == centre)) m_Center = centre;
    if (m_Shape) TransformChanged(0x80000003u);
}

NxCCDSkeleton* SphereCollider::CreateCCDSkeleton(float scale) {
    if (!GetPhysicsSDK()) return nullptr;
    const float r = GetGlobalRadius() * scale;
    const float points[6][3] = {{0, -r, 0}, {-r, 0, 0}, {0, 0, -r}, {r, 0, 0}, {0, 0, r}, {0, r, 0}};
    const uint32_t triangles[8][3] = {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 1},
                                      {5, 2, 1}, {5, 3, 2}, {5, 4, 3}, {5, 1, 4}};
    NxSimpleTriangleMesh mesh;
    mesh.numVertices = 6, mesh.numTriangles = 8;
    mesh.points = &points[0][0], mesh.triangles = &triangles[0][0];
    return GetPhysicsSDK()->createCCDSkeleton(mesh);
}

ORVAN_DEFINE_OBJECT_PRODUCE(SphereCollider)
