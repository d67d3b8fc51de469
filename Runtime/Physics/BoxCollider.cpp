#include "Runtime/Physics/BoxCollider.h"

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

BoxCollider::BoxCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}
BoxCollider::~BoxCollider() = default;

template <class TransferFunction>
void BoxCollider::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Align();
    transfer.Transfer(m_Size, "m_Size", kMetaFlagPlainField);
    transfer.Transfer(m_Center, "m_Center");
}

ORVAN_DEFINE_TRANSFER(BoxCollider)
ORVAN_INSTANTIATE_TRANSFER(BoxCollider)

void BoxCollider::Reset() {
    Super::Reset();
    m_Size = Vector3f(1, 1, 1);
    m_Center = Vector3f(0, 0, 0);
}

void BoxCollider::ResetToDefaults() {
    Super::ResetToDefaults();
    AABB bounds;
    if (Orvan::GameObject* gameObject = GetGameObjectPtr(); gameObject && GetLocalBoundsOfRendererOrMesh(*gameObject, bounds)) {
        SetSize(bounds.extent * 2.0f);
        SetCenter(bounds.center);
    } else {
        SetSize(Vector3f(1, 1, 1));
        SetCenter(Vector3f(0, 0, 0));
    }
}

void BoxCollider::OnAfterLoad(int mode) {
    if (m_Shape) {
        SetSize(m_Size);
        SetCenter(m_Center);
    }
    Super::OnAfterLoad(mode);
}

Vector3f BoxCollider::GetGlobalExtents() const {
    const Vector3f s = GetGameObject().GetTransform().GetLossyScale();
    return Vector3f(std::fabs(m_Size.x * s.x * 0.5f), std::fabs(m_Size.y * s.y * 0.5f), std::fabs(m_Size.z * s.z * 0.5f));
}

void BoxCollider::Create(Rigidbody* ignore) {
    DestroyShape();
    NxBoxShapeDesc desc;
    const Vector3f e = GetGlobalExtents();
    desc.dimensions = NxVec3{e.x, e.y, e.z};
    FinalizeCreate(desc, true, ignore);
}

void BoxCollider::ScaleChanged() {
    if (!m_Shape) return;
    const Vector3f e = GetGlobalExtents();
    m_Shape->setDimensions(NxVec3{e.x, e.y, e.z});
    UpdateCCDSkeleton();
}

bool BoxCollider::ComputeLocalPose(const Transform& own, const Transform& body, ColliderPose& out) {
    return ComputeCenteredLocalPose(own, body, m_Center, out);
}

void BoxCollider::TransformChanged(uint32_t mask) { PrimitiveTransformChanged(mask); }

void BoxCollider::UpdateShapeGlobalPose() { SetCenteredGlobalPose(m_Center); }

void BoxCollider::SetSize(const Vector3f& size) {
    if (!(m_Size == size)) m_Size = size;
    if (!m_Shape) return;
    const Vector3f e = GetGlobalExtents();
    m_Shape->setDimensions(NxVec3{e.x, e.y, e.z});
    UpdateRigidbodyMass();
    UpdateCCDSkeleton();
}

void BoxCollider::SetCenter(const Vector3f& centre) {
    if (!(m_Center == centre)) m_Center = centre;
    if (m_Shape) TransformChanged(0x80000003u);
}

NxCCDSkeleton* BoxCollider::CreateCCDSkeleton(float scale) {
    if (!GetPhysicsSDK()) return nullptr;
    const Vector3f e = GetGlobalExtents() * scale;
    const float x = e.x, y = e.y, z = e.z;
    const float points[8][3] = {{x, -y, -z}, {x, -y, z}, {x, y, -z}, {x, y, z},
                                {-x, -y, -z}, {-x, -y, z}, {-x, y, -z}, {-x, y, z}};
    const uint32_t triangles[12][3] = {{0, 1, 3}, {0, 3, 2}, {3, 7, 6}, {3, 6, 2}, {1, 5, 7}, {1, 7, 3},
                                       {4, 6, 7}, {4, 7, 5}, {1, 0, 4}, {5, 1, 4}, {4, 0, 2}, {4, 2, 6}};
    NxSimpleTriangleMesh mesh;
    mesh.numVertices = 8, mesh.numTriangles = 12;
    mesh.points = &points[0][0], mesh.triangles = &triangles[0][0];
    return GetPhysicsSDK()->createCCDSkeleton(mesh);
}

ORVAN_DEFINE_OBJECT_PRODUCE(BoxCollider)
