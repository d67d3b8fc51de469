#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Objects/IntrusiveList.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Graphics/BaseRenderer.h"

class IntermediateRendererList;
class MemoryPool;
class Mesh;

// A renderer that lives for one frame: one mesh drawn with one material, a
// matrix and a layer. Culling treats the lists they sit in like the scene's
// own nodes; clearing the list destroys them.
class IntermediateRenderer : public BaseRenderer {
public:
    explicit IntermediateRenderer(RendererType type = kRendererIntermediate);
    // Leaves its mesh's user list.
    ~IntermediateRenderer() override;

    // A layer outside 0..31 becomes 0. Fills the transform info from the
    // matrix, marks the renderer visible and clears both dirty flags.
    void Initialize(const Matrix4x4f& matrix, const AABB& localBounds, PPtr<Material> material, int layer,
                    bool castShadows, bool receiveShadows);

    // The transform of a one-frame renderer never changes.
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return m_Layer; }
    int GetMaterialCount() const override { return 1; }
    PPtr<Material> GetMaterial(int) const override { return m_Material; }

    // The operations it adds, in slot order.
    virtual uint32_t GetLayerMask() const { return 1u << m_Layer; }
    // The mesh is being destroyed.
    virtual void OnMeshDestroyed() = 0;
    // The mesh's data changed.
    virtual void OnMeshChanged() {}
    virtual void ReservedOperation() {}

    // Copies the block; an empty block stands for none.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    bool HasPropertyBlock() const { return m_HasPropertyBlock; }
    const MaterialPropertyBlock& GetPropertyBlock() const { return m_PropertyBlock; }

    ListNode<IntermediateRenderer>& GetMeshUserNode() { return m_MeshUserNode; }

protected:
    ListNode<IntermediateRenderer> m_MeshUserNode{this};
    PPtr<Material> m_Material;
    MaterialPropertyBlock m_PropertyBlock;
    bool m_HasPropertyBlock = false;
    int m_Layer = 0;
};

// Draws one submesh of a mesh. Its objects come from the
// "MeshIntermediateRenderer" pool, never from the general heap.
class MeshIntermediateRenderer : public IntermediateRenderer {
public:
    MeshIntermediateRenderer();
    ~MeshIntermediateRenderer() override;

    static void* operator new(size_t size);
    static void operator delete(void* block);

    // Links into the mesh's user list; a submesh outside the mesh's range
    // becomes 0.
    void Initialize(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds, PPtr<Material> material, int layer,
                    bool castShadows, bool receiveShadows, int subMeshIndex);

    // Nothing once the mesh is gone.
    void Render(int subsetIndex, const ChannelAssigns& channels) override;
    int GetSubsetIndex(int) const override { return m_SubMeshIndex; }
    void OnMeshDestroyed() override;

    Mesh* GetMesh() const { return m_Mesh; }
    int GetSubMeshIndex() const { return m_SubMeshIndex; }

protected:
    Mesh* m_Mesh = nullptr;
    int m_SubMeshIndex = 0;
};

// The same with a 16-bit distance sorting order (canvases); from the
// "MeshIntermediateRendererWithDistanceSortingOrder" pool.
class MeshIntermediateRendererWithDistanceSortingOrder : public MeshIntermediateRenderer {
public:
    MeshIntermediateRendererWithDistanceSortingOrder();

    static void* operator new(size_t size);
    static void operator delete(void* block);

    uint16_t GetDistanceSortingOrder() const override { return uint16_t(m_SortingOrder); }

    // Null `list` adds to the scene's global list. Null when no block is free.
    static MeshIntermediateRendererWithDistanceSortingOrder* Create(
        const Matrix4x4f& matrix, Mesh* mesh, int16_t sortingOrder, const AABB& localBounds, PPtr<Material> material,
        int layer, bool castShadows, bool receiveShadows, int subMeshIndex, IntermediateRendererList* list,
        const MaterialPropertyBlock* properties = nullptr);

private:
    int16_t m_SortingOrder = 0;
};

// Creates, initialises and lists a mesh renderer: in `list`, or in the
// scene's global list when it is null. Null when no block is free.
MeshIntermediateRenderer* CreateMeshIntermediateRenderer(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds,
                                                         PPtr<Material> material, int layer, bool castShadows,
                                                         bool receiveShadows, int subMeshIndex,
                                                         IntermediateRendererList* list,
                                                         const MaterialPropertyBlock* properties = nullptr);

// What a mesh tells its intermediate renderers.
enum MeshIntermediateUsersNotification : int {
    kMeshIntermediateUsersMeshDestroyed = 0,
    kMeshIntermediateUsersMeshChanged = 1,
};
void NotifyMeshIntermediateUsers(List<IntermediateRenderer>& users, int kind);

// The two block pools, created at engine start-up and destroyed at shutdown
// (a start-up and clean-up pair of the graphics module).
void CreateIntermediateRendererPools();
void DestroyIntermediateRendererPools();
MemoryPool* GetMeshIntermediateRendererPool();
MemoryPool* GetMeshIntermediateRendererWithDistanceSortingOrderPool();
