#pragma once
#include "Runtime/Core/Objects/Component.h"
#include "Runtime/Core/Objects/PPtr.h"

class Mesh;

// Names the mesh of its game object and hands it to the game object's mesh
// renderer (exact class), which draws it. Draws nothing itself.
class MeshFilter : public Orvan::Component {
    ORVAN_DECLARE_OBJECT_CLASS(MeshFilter, Orvan::Component)
    ORVAN_DECLARE_TRANSFER

public:
    MeshFilter(MemoryLabel label, ObjectCreationMode mode);

    void OnAfterLoad(int mode) override;

    // Without resolving it.
    PPtr<Mesh> GetMeshPPtr() const { return m_Mesh; }
    // Stores the reference and pushes it to the mesh renderer.
    void SetSharedMesh(PPtr<Mesh> mesh);
    // This filter's own copy of its mesh (made once); a new empty mesh when
    // there is none to copy.
    Mesh* GetInstantiatedMesh();
    // The mesh renderer gets the reference when it holds another one.
    void AssignMeshToRenderer();

    static void InitializeClass();
    static void CleanupClass();

    // Another module's mesh user on the same game object (the mesh-shaped
    // legacy particle emitter) follows the filter's mesh through this hook,
    // called wherever the mesh renderer is given the mesh.
    using MeshUserHook = void (*)(Orvan::GameObject& gameObject, PPtr<Mesh> mesh);
    static void SetMeshUserHook(MeshUserHook hook);

private:
    PPtr<Mesh> m_Mesh;
};
