#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Plane.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Graphics/IntermediateRenderer.h"
#include "Runtime/Terrain/Trees/ImposterRenderTexture.h"
#include "Runtime/Terrain/Trees/TreePartition.h"

class BaseRenderer;
class Camera;
class Light;
class Material;
class Mesh;
class TreeDatabase;

// One submesh of one near tree with one material. It lives in its tree
// renderer's arena for as long as the tree renderer keeps it, so deleting
// it frees no memory.
class TreeMeshIntermediateRenderer : public MeshIntermediateRenderer {
public:
    TreeMeshIntermediateRenderer() = default;
    ~TreeMeshIntermediateRenderer() override = default;

    static void* operator new(size_t, void* place) { return place; }
    static void operator delete(void*) {}
    static void operator delete(void*, void*) {}

    void SetLayer(int layer) { m_Layer = layer >= 0 && layer < 32 ? layer : 0; }
};

// Blocks of a fixed size handed out in order and given back all at once.
class TreeRendererArena {
public:
    static constexpr size_t kBlockSize = 8192;
    TreeRendererArena() = default;
    ~TreeRendererArena();
    TreeRendererArena(const TreeRendererArena&) = delete;
    TreeRendererArena& operator=(const TreeRendererArena&) = delete;

    void* Allocate(size_t size, size_t alignment);
    // Keeps the first block.
    void Reset();
    size_t GetBlockCount() const { return m_Blocks.size(); }

private:
    std::vector<uint8_t*> m_Blocks;
    size_t m_Block = 0;
    size_t m_Used = 0;
};

// The trees of one terrain drawn for one camera: near trees as meshes bent
// by the wind and cross-faded, far ones as billboards from the imposter
// atlas, by leaf of the partition or one by one. Main thread.
class TreeRenderer {
public:
    static constexpr int kTreesPerLeaf = 500;
    // A billboard mesh addresses 65536 vertices with 16-bit indices.
    static constexpr int kMaxTreesPerBillboardMesh = 16384;

    TreeRenderer(TreeDatabase& database, const Vector3f& terrainPosition, int lightmapIndex);
    ~TreeRenderer();
    TreeRenderer(const TreeRenderer&) = delete;
    TreeRenderer& operator=(const TreeRenderer&) = delete;

    // The maximum full-tree count is accepted and not used.
    void Render(Camera& camera, const std::vector<Light*>& lights, int maximumFullLODCount, int layer,
                float billboardDistance, float treeDistance, float crossFadeLength);
    void CollectTreeRenderers(DynamicArray<BaseRenderer*>& renderers, DynamicArray<AABB>& bounds) const;
    void InjectTree();
    void RemoveTrees(const Vector3f& position, float radius);
    void ReloadTrees();
    void SetLightmapIndex(int index) { m_LightmapIndex = index; }

    // The per-frame walk of the partition.
    void CullNode(TreePartitionNode& node, const Plane* planes, std::vector<int>& individualBillboards,
                  const Vector3f& cameraPosition);
    // Fills a billboard mesh (or several, 16384 trees each) for the trees.
    void GenerateBillboardMesh(Mesh& mesh, const int* trees, size_t count, bool buildIndices);
    void EnsureLeafBillboardMesh(TreePartitionNode& leaf);
    void UpdateBillboardProperties(Camera& camera);

    // --- State, read by tests and the terrain.
    TreeDatabase* GetDatabase() const { return m_Database; }
    TreePartitionNode* GetPartition() const { return m_Partition.get(); }
    ImposterRenderTexture* GetImposter() const { return m_Imposter.get(); }
    Material* GetBillboardMaterial() const { return m_BillboardMaterial; }
    const MaterialPropertyBlock& GetBillboardProperties() const { return m_BillboardProperties; }
    const std::vector<int>& GetFullTrees() const { return m_FullTrees; }
    const std::vector<TreePartitionNode*>& GetBillboardLeaves() const { return m_BillboardLeaves; }
    const std::vector<int>& GetIndividualBillboards() const { return m_IndividualBillboards; }
    const std::vector<Mesh*>& GetIndividualBillboardMeshes() const { return m_IndividualMeshes; }
    struct TreeRange {
        int first = -1;
        int count = 0;
    };
    const std::vector<TreeRange>& GetTreeRanges() const { return m_TreeRanges; }
    const std::vector<TreeMeshIntermediateRenderer*>& GetMeshRenderers() const { return m_Renderers; }
    const TreeRendererArena& GetArena() const { return m_Arena; }
    float GetTreeDistanceSqr() const { return m_TreeDistanceSqr; }
    float GetCrossFadeLength() const { return m_CrossFadeLength; }
    float GetFullTreeDistance() const { return m_FullTreeDistance; }
    int GetLightmapIndex() const { return m_LightmapIndex; }

private:
    void CreateRenderersForTree(int index);
    void DestroyRenderers();
    void DestroyAllBillboardMeshes(TreePartitionNode* node);
    void BuildPartition();
    void DrawBillboardMesh(Camera& camera, Mesh* mesh, int layer);
    void SetupLights(const std::vector<Light*>& lights);
    void UpdateFullTrees(Camera& camera, int layer, const Vector3f& cameraForward);
    // The leaf's index order for its camera cell.
    void SortLeaf(TreePartitionNode& leaf, int cell);

    TreeDatabase* m_Database = nullptr;
    Material* m_BillboardMaterial = nullptr;
    MaterialPropertyBlock m_BillboardProperties;
    Vector3f m_TerrainSize{0, 0, 0};
    Vector3f m_TerrainPosition;
    std::unique_ptr<TreePartitionNode> m_Partition;
    float m_TreeDistanceSqr = 0;
    float m_CrossFadeLength = 0;
    float m_FullTreeDistance = 0;
    float m_FullTreeDistanceSqr = 0;
    int m_LightmapIndex = -1;
    std::vector<Mesh*> m_IndividualMeshes;
    std::vector<int> m_FullTrees;
    std::vector<int> m_IndividualBillboards;
    // What the individual billboard meshes were last built from.
    std::vector<int> m_BuiltIndividualBillboards;
    int m_BuiltIndividualColorSpace = -1;
    std::vector<TreePartitionNode*> m_BillboardLeaves;
    std::unique_ptr<ImposterRenderTexture> m_Imposter;
    bool m_ImposterMadeWithRenderTextures = false;
    int m_ColorSpace = 0;
    TreeRendererArena m_Arena;
    std::vector<TreeMeshIntermediateRenderer*> m_Renderers;
    std::vector<AABB> m_RendererBounds;
    std::vector<TreeRange> m_TreeRanges;
    MaterialPropertyBlock m_Scratch;
    std::vector<uint16_t> m_Indices;
};

// The tree shader property names; data contracts with the built-in shaders.
inline constexpr const char* kBillboardTreeShaderName = "Hidden/TerrainEngine/BillboardTree";
// Whether any prototype has materials to draw (a tree renderer draws nothing otherwise).
bool HasDrawableTreePrototypes(const TreeDatabase& database);
