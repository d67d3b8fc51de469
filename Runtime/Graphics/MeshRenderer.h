#pragma once
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Objects/IntrusiveList.h"
#include "Runtime/Graphics/BatchInstance.h"
#include "Runtime/Graphics/Renderer.h"

class Mesh;

// The copy of the mesh drawn under a non-uniform scale, with the scale
// matrix it was made with.
struct ScaledMeshRecord {
    Matrix4x4f scale;
    Mesh* mesh;
};

// Draws the mesh its game object's mesh filter names, one submesh per
// material slot. It is a user of the mesh (edits, bound changes and its
// deletion reach it as messages) and draws a scaled copy of it under a
// non-uniform scale, rebuilt only when the scale or the mesh changes.
class MeshRenderer : public Renderer {
    ORVAN_DECLARE_OBJECT_CLASS(MeshRenderer, Renderer)

public:
    MeshRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~MeshRenderer() override;

    void OnAfterLoad(int mode) override;
    void Deactivate(int kind) override;
    void UpdateLocalAABB() override;
    // Batched renderers never use a scaled copy.
    void SetSubsetIndex(int materialIndex, int subset) override;

    // The submesh draw; the caller has set the world matrix.
    void Render(int subsetIndex, const ChannelAssigns& channels) override;
    // The mesh's instance ID while statically batched, else 0.
    int GetStaticBatchIndex() const override;
    // The mesh's small ID; 0 without a mesh.
    int GetMeshID() const override;

    void SetSharedMesh(PPtr<Mesh> mesh);
    PPtr<Mesh> GetSharedMesh() const { return m_SharedMesh; }
    Mesh* GetCachedMesh() const { return m_CachedMesh; }
    void UpdateCachedMesh();
    // Null without a mesh; else the scaled copy or the mesh itself.
    Mesh* GetMeshUsedForRendering();
    void FreeScaledMesh();
    const ScaledMeshRecord* GetScaledMeshRecord() const { return m_ScaledMesh; }

    // The message handlers' work.
    void OnMeshTransformChanged(int changeMask);
    void OnMeshBoundsChanged();
    void OnMeshDeleted();
    void OnMeshModified();

    // A run of mesh renderers (every entry's renderer is one): statically
    // batched neighbours of one combined mesh go out as one index list, small
    // meshes are merged into one dynamic batch, the rest are drawn one by one.
    static void RenderMultiple(const BatchInstance* instances, size_t count, const ChannelAssigns& channels);
    // Small enough to merge: an uncompressed mesh with indices, at most 300
    // vertices and at most 900 vertex attributes read.
    static bool CanUseDynamicBatching(const Mesh& mesh, uint32_t wantedChannels, uint32_t vertexCount);
    // The build's "enableDynamicBatching"; without a query, on.
    using DynamicBatchingQuery = bool (*)();
    static void SetDynamicBatchingQuery(DynamicBatchingQuery query);

    static void InitializeClass();

private:
    ListNode<Object> m_MeshNode{this};
    Mesh* m_CachedMesh = nullptr;
    PPtr<Mesh> m_SharedMesh;
    ScaledMeshRecord* m_ScaledMesh = nullptr;
    bool m_ScaledMeshDirty = true;
    bool m_MeshWasModified = false;
};
