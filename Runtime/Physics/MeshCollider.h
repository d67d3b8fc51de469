#pragma once
#include "Runtime/Core/Objects/IntrusiveList.h"
#include "Runtime/Physics/Collider.h"

class Mesh;

// Collides with the triangles of `m_Mesh` (class 64), or with their convex
// hull when `m_Convex` is set. Unscaled colliders share the kit mesh the mesh
// asset keeps; a scaled one cooks a private copy and owns it. The mesh's
// destruction leaves the collider without shape.
class MeshCollider : public Collider {
    ORVAN_DECLARE_OBJECT_CLASS(MeshCollider, Collider)
    ORVAN_DECLARE_TRANSFER

public:
    MeshCollider(MemoryLabel label, ObjectCreationMode mode);
    ~MeshCollider() override;

    static void InitializeClass();
    static void CleanupClass();

    void Reset() override;
    void OnAfterLoad(int mode) override;
    void Create(Rigidbody* ignore) override;
    void ScaleChanged() override;
    void DestroyShape() override;
    void ReCreate() override;
    void TransformChanged(uint32_t mask) override;

    PPtr<Mesh> GetSharedMesh() const { return m_Mesh; }
    void SetSharedMesh(PPtr<Mesh> mesh);
    bool GetConvex() const { return m_Convex != 0; }
    void SetConvex(bool convex) { m_Convex = convex ? 1 : 0; }
    bool GetSmoothSphereCollisions() const { return m_SmoothSphereCollisions != 0; }
    void SetSmoothSphereCollisions(bool smooth) { m_SmoothSphereCollisions = smooth ? 1 : 0; }
    // The shape's kit mesh is the mesh asset's (not owned).
    bool GetUsesSharedMesh() const { return m_Shared; }
    void OnMeshDeleted() { DestroyShape(); }

private:
    void CreateShapeFromKitMesh(void* kitMesh, Rigidbody* ignore);

    uint8_t m_SmoothSphereCollisions = 0;
    uint8_t m_Convex = 0;
    PPtr<Mesh> m_Mesh;
    bool m_Shared = false;
    int m_CachedMeshID = 0;
    ListNode<Object> m_MeshNode{this};
};

// The mesh asset's shared kit mesh of that kind, cooked without scale on the
// first request through IPhysics; null when cooking fails.
void* GetSharedKitMesh(Mesh& mesh, bool convex);
