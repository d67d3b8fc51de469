#pragma once
#include <cstdint>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Objects/Component.h"
#include "Runtime/Core/Objects/IntrusiveList.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Graphics/BaseRenderer.h"

class LODGroup;
class MaterialPropertyBlock;
class Transform;

// The base of every renderer component: the enabled flag, the material
// slots and their submesh remapping (static batching), the batch root,
// light-probe settings, sorting, an optional property block, and the
// renderer's node in the culling scene. It is in the scene exactly while it
// is enabled, renderable and its game object is active; it enters only
// from the update queue (UpdateQueuedRenderers), and every change of
// transform, bounds, layer or flags marks its node. Main thread only.
class Renderer : public Orvan::Component, public BaseRenderer {
    ORVAN_DECLARE_OBJECT_CLASS(Renderer, Orvan::Component)
    ORVAN_DECLARE_TRANSFER

public:
    using MaterialArray = DynamicArray<PPtr<Material>>;
    using IndexArray = DynamicArray<uint32_t>;

    Renderer(RendererType type, MemoryLabel label, ObjectCreationMode mode);
    ~Renderer() override;

    // --- Object and component hooks
    void OnAfterLoad(int mode) override;
    void CheckConsistency() override;
    // One empty material slot.
    void ResetToDefaults() override;
    void OnGameObjectFlagsChanged(uint32_t flags) override;
    void Deactivate(int kind) override;

    // --- The renderer operations
    virtual void BecameVisible();
    virtual void BecameInvisible();
    int GetLayer() const override;
    void UpdateTransformInfo() override;
    // Subclasses compute their local bounds into the transform info.
    virtual void UpdateLocalAABB() {}
    int GetMaterialCount() const override { return int(m_Materials.size()); }
    PPtr<Material> GetMaterial(int index) const override { return m_Materials[size_t(index)]; }
    int GetSubsetIndex(int materialIndex) const override;
    // Creates the subset array as the identity first; an index outside it
    // is ignored. Marks the node either way.
    virtual void SetSubsetIndex(int materialIndex, int subset);
    // Enters, refreshes or leaves the scene as ShouldBeInScene says.
    virtual void UpdateRenderer();

    // BaseRenderer's visibility slots go to BecameVisible / BecameInvisible.
    void RendererBecameVisible() override { BecameVisible(); }
    void RendererBecameInvisible() override { BecameInvisible(); }
    void SetSceneHandle(int handle) override { m_SceneHandle = handle; }

    // --- Scene membership
    bool ShouldBeInScene() const;
    bool GetEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool GetRenderable() const { return m_Renderable; }
    void SetRenderable(bool renderable);
    void SetInRendererList(bool listed);
    bool IsInRendererList() const { return m_RendererListNode.IsInList(); }
    bool IsInScene() const { return m_SceneHandle != -1; }
    int GetSceneHandle() const { return m_SceneHandle; }
    void RemoveFromScene();
    void UpdateSceneNode();
    void UpdateSceneNodeLOD();
    // Bounds dirty; queues the node for a refresh when in the scene.
    void MarkSceneNodeDirty();
    void OnTransformChanged(int changeMask);
    void OnLayersChanged();
    // Every queued renderer runs UpdateRenderer, oldest first.
    static void UpdateQueuedRenderers();
    // Unlinks every renderer still queued.
    static void ClearRendererQueue();

    // --- Materials and subsets
    void SetMaterialCount(int count);
    // The caller keeps the index in range.
    void SetMaterialAt(PPtr<Material> material, int index) { m_Materials[size_t(index)] = material; }
    const MaterialArray& GetMaterialArray() const { return m_Materials; }
    const IndexArray& GetSubsetIndices() const { return m_SubsetIndices; }
    bool IsPartOfStaticBatch() const { return !m_SubsetIndices.empty(); }
    void FitSubsetIndices();
    void ClearSubsetIndices();

    // --- Transforms and bounds
    // The batch root for a statically batched renderer (null: the identity),
    // else the game object's transform.
    Transform* GetRenderingTransform() const;
    PPtr<Transform> GetStaticBatchRoot() const { return m_StaticBatchRoot; }
    void SetStaticBatchRoot(PPtr<Transform> root) { m_StaticBatchRoot = root; }
    Vector3f GetLightProbePosition(const Vector3f& defaultPosition) const;
    bool GetUseLightProbes() const { return m_UseLightProbes; }
    void SetUseLightProbes(bool use) { m_UseLightProbes = use; }
    void SetLightProbeAnchor(PPtr<Transform> anchor) { m_LightProbeAnchor = anchor; }
    int& GetLightProbeCacheIndex() { return m_LightProbeCacheIndex; }
    LODGroup* GetLODGroup() const { return m_LODGroup; }
    void SetLODGroup(LODGroup* group) { m_LODGroup = group; }

    // --- Property block
    MaterialPropertyBlock& GetOrCreatePropertyBlock();
    void ClearPropertyBlock();

    // --- Sorting
    // 0 for the default layer position.
    uint32_t GetSortingLayerID() const;
    // Stores the layer's unique ID and takes the layer's position from the
    // tag manager (0, the default layer, for an ID no layer has).
    void SetSortingLayerID(uint32_t id);
    int16_t GetSortingOrderValue() const { return m_SortingOrder; }
    void SetSortingOrder(int16_t order);

    static void InitializeClass();
    static void PostInitializeClass();
    static void CleanupClass();

protected:
    void FireEvent(int kind);
    void RebuildSortingWord();

    int m_SceneHandle = -1;
    ListNode<Renderer> m_RendererListNode{this};
    MaterialArray m_Materials;
    IndexArray m_SubsetIndices;
    PPtr<Transform> m_StaticBatchRoot;
    LODGroup* m_LODGroup = nullptr;
    MaterialPropertyBlock* m_PropertyBlock = nullptr;
    bool m_Enabled = true;
    bool m_Renderable = true;
    bool m_UseLightProbes = false;
    PPtr<Transform> m_LightProbeAnchor;
    int m_LightProbeCacheIndex = -1;
    uint32_t m_SortingLayerID = 0;
    int16_t m_SortingOrder = 0;
    int16_t m_SortingLayer = 0;
};

// The world bounds of the game object's first renderable renderer (its
// enabled flag is not consulted) when the game object is active, else of the
// first mesh filter's mesh, else of a sprite renderer's sprite, in world
// space; a zero box and false with none.
bool GetWorldBoundsOfGameObject(Orvan::GameObject& gameObject, AABB& out);
// The same choice, in the game object's local space.
bool GetLocalBoundsOfRendererOrMesh(Orvan::GameObject& gameObject, AABB& out);

// A component with no fields and no behaviour of its own.
class Pipeline : public Orvan::Component {
    ORVAN_DECLARE_OBJECT_CLASS(Pipeline, Orvan::Component)

public:
    Pipeline(MemoryLabel label, ObjectCreationMode mode) : Orvan::Component(label, mode) {}
};
