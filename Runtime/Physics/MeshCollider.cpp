#include "Runtime/Physics/MeshCollider.h"

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshFilter.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsMeshes.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Player/Modules/IPhysics.h"

namespace {

void ReleaseSharedKitMeshes(CollisionMeshData& data) {
    ReleasePhysicsConvexMesh(data.convex);
    ReleasePhysicsTriangleMesh(data.triangle);
}

void OnMeshDeleteHandler(Object* receiver, int, MessageData&) { static_cast<MeshCollider*>(receiver)->OnMeshDeleted(); }

}  // namespace

void* GetSharedKitMesh(Mesh& mesh, bool convex) {
    CollisionMeshData& data = mesh.GetCollisionData();
    void*& slot = convex ? data.convex : data.triangle;
    if (!slot) {
        Matrix4x4f identity;
        identity.SetIdentity();
        slot = GetIPhysics().CreateNxMeshFromMesh(mesh, convex, identity, 0);
    }
    return slot;
}

MeshCollider::MeshCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}
MeshCollider::~MeshCollider() { MeshCollider::DestroyShape(); }

void MeshCollider::InitializeClass() {
    RegisterMessageHandler(kClassMeshCollider, kOnDidModifyMeshDelete, &OnMeshDeleteHandler);
    CollisionMeshData::releaser = &ReleaseSharedKitMeshes;
}
void MeshCollider::CleanupClass() { CollisionMeshData::releaser = nullptr; }

template <class TransferFunction>
void MeshCollider::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_SmoothSphereCollisions, "m_SmoothSphereCollisions");
    transfer.Transfer(m_Convex, "m_Convex");
    transfer.Align();
    transfer.Transfer(m_Mesh, "m_Mesh");
}

ORVAN_DEFINE_TRANSFER(MeshCollider)
ORVAN_INSTANTIATE_TRANSFER(MeshCollider)

void MeshCollider::SetSharedMesh(PPtr<Mesh> mesh) {
    if (mesh.GetInstanceID() == m_CachedMeshID) return;
    m_Mesh = mesh;
    if (IsActive()) Create(nullptr);
}

void MeshCollider::Reset() {
    Super::Reset();
    Orvan::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject && m_Mesh.GetInstanceID() == 0) {
        if (auto* filter = gameObject->QueryComponent<MeshFilter>()) {
            const PPtr<Mesh> mesh = filter->GetMeshPPtr();
            if (mesh.GetInstanceID() != m_Mesh.GetInstanceID()) {
                m_Mesh = mesh;
                if (IsActive()) Create(nullptr);
            }
        }
    }
    m_SmoothSphereCollisions = 0;
    m_Convex = 0;
}

void MeshCollider::OnAfterLoad(int mode) {
    // The kit keeps no smooth-sphere flag: only the kind is compared.
    if (m_Shape && (m_Shape->getType() == NX_SHAPE_CONVEX) != (m_Convex != 0)) Create(nullptr);
    SetSharedMesh(m_Mesh);
    Super::OnAfterLoad(mode);
}

void MeshCollider::Create(Rigidbody* ignore) {
    if (m_Shape) DestroyShape();
    Mesh* mesh = m_Mesh.Get();
    if (!mesh) {
        m_CachedMeshID = 0;
        return;
    }
    m_CachedMeshID = mesh->GetInstanceID();
    if (mesh->GetVertexCount() == 0 || mesh->GetPrimitiveCount() == 0) return;
    const Transform& transform = GetGameObject().GetTransform();
    Matrix4x4f world;
    const TransformType kind = transform.GetLocalToWorldMatrix(world);
    void* kitMesh = nullptr;
    if ((kind & (UniformScale | NonUniformScale)) || mesh->GetCollisionData().dirty) {
        m_Shared = false;
        // The scale alone: inverse(world translation and rotation) x local-to-world.
        Matrix4x4f scale;
        MultiplyMatrices4x4(transform.GetWorldToLocalMatrixNoScale(), world, scale);
        kitMesh = GetIPhysics().CreateNxMeshFromMesh(*mesh, m_Convex != 0, scale, kind);
    } else {
        m_Shared = true;
        kitMesh = GetSharedKitMesh(*mesh, m_Convex != 0);
    }
    if (!kitMesh) return;
    mesh->GetMessageUsers().PushBack(m_MeshNode);
    CreateShapeFromKitMesh(kitMesh, ignore);
}

void MeshCollider::CreateShapeFromKitMesh(void* kitMesh, Rigidbody* ignore) {
    if (m_Convex) {
        NxConvexShapeDesc desc;
        desc.meshData = kitMesh;
        FinalizeCreate(desc, true, ignore);
    } else {
        NxTriangleMeshShapeDesc desc;
        desc.meshData = kitMesh;
        FinalizeCreate(desc, true, ignore);
    }
    // A private mesh no shape took is released at once.
    if (!m_Shape && !m_Shared) {
        if (m_Convex) ReleasePhysicsConvexMesh(kitMesh);
        else ReleasePhysicsTriangleMesh(kitMesh);
    }
}

void MeshCollider::ScaleChanged() { Create(nullptr); }

void MeshCollider::DestroyShape() {
    m_MeshNode.RemoveFromList();
    if (!m_Shape) return;
    const bool convex = m_Shape->getType() == NX_SHAPE_CONVEX;
    void* kitMesh = m_Shape->getMeshData();
    Collider::DestroyShape();
    if (!m_Shared) {
        if (convex) ReleasePhysicsConvexMesh(kitMesh);
        else ReleasePhysicsTriangleMesh(kitMesh);
    }
}

void MeshCollider::ReCreate() {
    if (!m_Shape) return;
    void* kitMesh = m_Shape->getMeshData();
    // The kit mesh outlives the old shape: it is taken by the new one.
    const bool shared = m_Shared;
    m_Shared = true;
    Collider::DestroyShape();
    m_Shared = shared;
    CreateShapeFromKitMesh(kitMesh, nullptr);
}

void MeshCollider::TransformChanged(uint32_t mask) {
    Collider::TransformChanged(mask);
    if (!m_Shape) {
        if (IsActive() && m_Enabled) Create(nullptr);
        return;
    }
    if (Rigidbody* body = GetAttachedRigidbody()) {
        ColliderPose pose;
        if (ComputeLocalPose(GetGameObject().GetTransform(), body->GetGameObject().GetTransform(), pose))
            m_Shape->setLocalPose(ToKitPose(pose.position, pose.rotation));
        if (body->GetGameObjectPtr() != GetGameObjectPtr() || (mask & 0x8)) UpdateRigidbodyMass();
    } else {
        UpdateShapeGlobalPose();
    }
    if (mask & 0x8) ScaleChanged();
}

ORVAN_DEFINE_OBJECT_PRODUCE(MeshCollider)
