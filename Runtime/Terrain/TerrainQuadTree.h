#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Graphics/IntermediateRenderer.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/SplatMaterials.h"

class Camera;
class Material;
class TerrainData;
class VBO;

// One patch of the heightmap at one level: 17 x 17 vertices at a stride of
// 2^level samples.
struct QuadTreeNode {
    enum State : int { kNotSelected = 0, kSplit = 1, kDrawn = 2 };
    enum Flags : uint8_t { kNear = 1, kRebuildVertices = 2, kRebuildIndices = 4 };

    VBO* vertexBuffer = nullptr;
    TerrainPatchDrawRecord draw;  // index count, topology, vertex count, local bounds
    int edgeMask = -1;
    float maximumError = 1;
    int state = kNotSelected;
    int previousState = kNotSelected;
    int x = 0, y = 0, level = 0;
    AABB worldBounds;
    uint8_t flags = 0;
};

// The 16 strips of a patch, one per edge mask (bit d set: the side in
// direction d (0 -x, 1 +x, 2 +z, 3 -z) meets a patch of the same level; clear:
// it is stitched to a coarser one). Built on first use, shared by every
// terrain and camera; made and freed with the node-renderer pool.
struct PatchIndexList {
    bool built = false;
    std::vector<uint16_t> strip;  // empty when no single strip could be made
};
const PatchIndexList& GetPatchIndices(int edgeMask);
// The triangle list a strip is made from (three 16-bit indices each).
std::vector<uint32_t> BuildPatchTriangles(int edgeMask);

// The heightmap of one terrain drawn for one camera. Reference counted: the
// camera entry holds one reference and every node renderer of the frame one
// more, so a terrain flushed between a camera's culling and its drawing
// leaves its renderers a live tree.
class TerrainQuadTree {
public:
    // Neighbour slots by search direction.
    enum Direction { kNegativeX = 0, kPositiveX = 1, kPositiveZ = 2, kNegativeZ = 3 };

    TerrainQuadTree(PPtr<TerrainData> terrainData, const Vector3f& terrainPosition, int lightmapIndex);
    TerrainQuadTree(const TerrainQuadTree&) = delete;
    TerrainQuadTree& operator=(const TerrainQuadTree&) = delete;

    void AddRef() { ++m_References; }
    int GetReferenceCount() const { return m_References; }
    // Trees alive in the process (camera entries and the renderers keeping them).
    static int GetLiveCount();
    // Destroys the tree with its last reference.
    void Release();

    void SelectLOD(Camera* camera, int maximumLOD, float pixelError, float basemapDistance);
    // Any may be null.
    void SetNeighbors(TerrainQuadTree* positiveZ, TerrainQuadTree* positiveX, TerrainQuadTree* negativeZ,
                      TerrainQuadTree* negativeX);
    void EnforceNeighbourConstraint();
    void Render(Camera* camera, int layer, bool castShadows, Material* materialTemplate);
    void Rebuild();
    void RefreshErrors();
    void RefreshBounds();
    void UnloadFromGfxDevice();
    // Drops every link to the tree (it is going away).
    void ForgetNeighbor(const TerrainQuadTree* tree);

    void SetLightmapIndex(int index) { m_LightmapIndex = index; }
    int GetLightmapIndex() const { return m_LightmapIndex; }
    PPtr<TerrainData> GetTerrainData() const { return m_TerrainData; }
    int GetLevels() const { return m_Levels; }
    float GetLODFactor() const { return m_LODFactor; }
    int GetEffectiveMaximumLevel() const { return m_MaximumLevel; }
    const std::vector<QuadTreeNode>& GetNodes() const { return m_Nodes; }
    std::vector<QuadTreeNode>& GetNodes() { return m_Nodes; }
    int GetNodeIndex(int x, int y, int level) const;
    int GetRootIndex() const { return int(m_Nodes.size()) - 1; }
    const std::vector<VBO*>& GetFreeVertexBuffers() const { return m_FreeVertexBuffers; }
    SplatMaterialSet& GetSplatMaterials() { return *m_SplatMaterials; }
    int GetEdgeMask(int nodeIndex);

    // --- What a node renderer does when it draws.
    Heightmap* GetHeightmap() const;
    VBO* TakeVertexBuffer();
    const HeightmapNeighbors& GetHeightmapNeighbors();

private:
    ~TerrainQuadTree();

    void BuildNodes();
    float SquaredDistance(const QuadTreeNode& node) const;
    void SelectVisit(int index);
    void SetDrawn(int index);
    void ClearDescendants(int index);
    void ConstrainVisit(int index);
    void SplitDown(int index);
    // The same-level neighbour in the direction: its tree and node index, or false.
    bool FindNeighbor(int index, int direction, TerrainQuadTree*& tree, int& neighbor);
    void RenderVisit(int index);
    void ReleaseSubtree(int index);
    void ReturnVertexBuffer(QuadTreeNode& node);
    void EmitRenderers(int index);
    void DeleteFreeVertexBuffers();

    TerrainQuadTree* m_Neighbors[4] = {};
    std::vector<QuadTreeNode> m_Nodes;
    int m_Levels = 0;
    std::unique_ptr<SplatMaterialSet> m_SplatMaterials;
    Vector3f m_TerrainPosition;
    bool m_CastShadows = true;
    Vector3f m_CameraPosition{0, 0, 0};
    int m_MaximumLevel = 0;
    float m_LODFactor = 0;
    float m_BasemapDistanceSquared = 0;
    int m_Layer = 0;
    Camera* m_Camera = nullptr;
    Material* m_BaseMaterial = nullptr;
    int m_SplatMaterialCount = 0;
    Material** m_SplatMaterialSlots = nullptr;
    PPtr<TerrainData> m_TerrainData;
    int m_LightmapIndex = -1;
    std::vector<VBO*> m_FreeVertexBuffers;
    HeightmapNeighbors m_HeightmapNeighbors;
    int m_References = 1;
};

// A one-frame renderer of one node of one quad tree with one material, from
// the "QuadTreeNodeRenderer" pool. It holds a reference on its tree until the
// camera's list discards it.
class QuadTreeNodeRenderer : public MeshIntermediateRenderer {
public:
    QuadTreeNodeRenderer(TerrainQuadTree& tree, int nodeIndex);
    ~QuadTreeNodeRenderer() override;

    static void* operator new(size_t size);
    static void operator delete(void* block);

    // Fills the node's buffer when its flags ask for it, then draws it.
    void Render(int subsetIndex, const ChannelAssigns& channels) override;

    TerrainQuadTree* GetQuadTree() const { return m_QuadTree; }
    int GetNodeIndex() const { return m_NodeIndex; }

private:
    TerrainQuadTree* m_QuadTree;
    int m_NodeIndex;
};

// The node-renderer pool and the patch index cache: made at engine start-up
// (a start-up pair of the terrain module), freed at shutdown.
void CreateTerrainRenderingResources();
void DestroyTerrainRenderingResources();
MemoryPool* GetQuadTreeNodeRendererPool();
