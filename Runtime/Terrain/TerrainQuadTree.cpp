#include "Runtime/Terrain/TerrainQuadTree.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/VBO.h"
#include "Runtime/Core/Memory/MemoryPool.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Culling/CullingScene.h"
#include "Runtime/Graphics/IntermediateRendererList.h"
#include "Runtime/Graphics/StripBuilder.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/TerrainData.h"

namespace {

constexpr int kSide = Heightmap::kPatchSide;  // 17
constexpr int kLast = kSide - 1;              // 16
constexpr int kPoolBubbleBytes = 65536;

MemoryPool* s_NodeRendererPool = nullptr;
int s_LiveQuadTrees = 0;
PatchIndexList* s_PatchIndices = nullptr;  // 16 entries

// A patch vertex (i along x, j along z).
struct V {
    int i, j;
};
using Triangle = std::array<V, 3>;

// Orients the triangle so that it faces +y with vertex (i, j) at (x, z) = (i, j).
void AppendFacingUp(std::vector<uint32_t>& out, V a, V b, V c) {
    const int cross = (b.j - a.j) * (c.i - a.i) - (b.i - a.i) * (c.j - a.j);
    if (cross < 0) std::swap(b, c);
    for (const V& v : {a, b, c}) out.push_back(uint32_t(kSide * v.i + v.j));
}

// Sides in the order of their edge-mask bits, as a map from (distance from
// the edge e, position along it t) to (i, j).
V OnSide(int side, int e, int t) {
    switch (side) {
        case 0: return {e, t};
        case 1: return {kLast - e, t};
        case 2: return {t, kLast - e};
        default: return {t, e};
    }
}

// The corner of sides 0 and 2, mirrored into the others: i -> 16 - i for
// side 1, j -> 16 - j for side 3.
V Mirror(V v, bool mirrorI, bool mirrorJ) {
    return {mirrorI ? kLast - v.i : v.i, mirrorJ ? kLast - v.j : v.j};
}

void AppendCorner(std::vector<uint32_t>& out, bool xStitched, bool zStitched, bool mirrorI, bool mirrorJ) {
    static const Triangle kBoth[] = {{{{0, 14}, {1, 15}, {1, 14}}},
                                     {{{1, 15}, {2, 16}, {2, 15}}},
                                     {{{0, 16}, {1, 15}, {0, 14}}},
                                     {{{2, 16}, {1, 15}, {0, 16}}}};
    static const Triangle kZOnly[] = {
        {{{0, 16}, {1, 15}, {0, 15}}}, {{{1, 15}, {2, 16}, {2, 15}}}, {{{2, 16}, {1, 15}, {0, 16}}}};
    static const Triangle kXOnly[] = {
        {{{1, 15}, {1, 14}, {0, 14}}}, {{{0, 16}, {1, 15}, {0, 14}}}, {{{1, 15}, {0, 16}, {1, 16}}}};
    const Triangle* begin = kBoth;
    size_t count = 4;
    if (!xStitched) begin = kZOnly, count = 3;
    else if (!zStitched) begin = kXOnly, count = 3;
    for (size_t t = 0; t < count; ++t)
        AppendFacingUp(out, Mirror(begin[t][0], mirrorI, mirrorJ), Mirror(begin[t][1], mirrorI, mirrorJ),
                       Mirror(begin[t][2], mirrorI, mirrorJ));
}

}  // namespace

std::vector<uint32_t> BuildPatchTriangles(int edgeMask) {
    auto stitched = [edgeMask](int side) { return (edgeMask & (1 << side)) == 0; };
    std::vector<uint32_t> out;
    out.reserve(512 * 3);
    for (int side = 0; side < 4; ++side) {
        if (!stitched(side)) continue;
        for (int k = 1; k <= 6; ++k) {
            const V inner0 = OnSide(side, 1, 2 * k), inner1 = OnSide(side, 1, 2 * k + 1),
                    inner2 = OnSide(side, 1, 2 * k + 2);
            const V edge0 = OnSide(side, 0, 2 * k), edge2 = OnSide(side, 0, 2 * k + 2);
            AppendFacingUp(out, inner0, edge0, inner1);
            AppendFacingUp(out, edge0, edge2, inner1);
            AppendFacingUp(out, edge2, inner2, inner1);
        }
    }
    // Corners (sides 0 and 2), (1 and 2), (0 and 3), (1 and 3).
    const int corners[4][2] = {{0, 2}, {1, 2}, {0, 3}, {1, 3}};
    for (const auto& corner : corners) {
        const bool x = stitched(corner[0]), z = stitched(corner[1]);
        if (x || z) AppendCorner(out, x, z, corner[0] == 1, corner[1] == 3);
    }
    const int jBegin = stitched(3) ? 1 : 0, jEnd = stitched(2) ? 15 : 16;
    const int iBegin = stitched(0) ? 1 : 0, iEnd = stitched(1) ? 15 : 16;
    for (int j = jBegin; j < jEnd; ++j)
        for (int i = iBegin; i < iEnd; ++i) {
            const uint32_t v = uint32_t(kSide * i + j);
            for (uint32_t index : {v, v + 1, v + 18, v, v + 18, v + 17}) out.push_back(index);
        }
    return out;
}

const PatchIndexList& GetPatchIndices(int edgeMask) {
    static PatchIndexList s_Empty;
    if (!s_PatchIndices) return s_Empty;
    PatchIndexList& entry = s_PatchIndices[edgeMask & 15];
    if (entry.built) return entry;
    entry.built = true;
    const std::vector<uint32_t> triangles = BuildPatchTriangles(edgeMask & 15);
    std::vector<uint32_t> strip;
    if (TriangleListToStrip(triangles.data(), int(triangles.size()), strip))
        entry.strip.assign(strip.begin(), strip.end());
    return entry;
}

void CreateTerrainRenderingResources() {
    if (!s_NodeRendererPool)
        s_NodeRendererPool = ORVAN_NEW(MemoryPool, kMemPoolAlloc, true, "QuadTreeNodeRenderer",
                                       int(sizeof(QuadTreeNodeRenderer)), kPoolBubbleBytes, kMemPoolAlloc);
    if (!s_PatchIndices) s_PatchIndices = new PatchIndexList[16];
}

void DestroyTerrainRenderingResources() {
    ORVAN_DELETE(s_NodeRendererPool, kMemPoolAlloc);
    s_NodeRendererPool = nullptr;
    delete[] s_PatchIndices;
    s_PatchIndices = nullptr;
}

MemoryPool* GetQuadTreeNodeRendererPool() { return s_NodeRendererPool; }

// --- TerrainQuadTree

TerrainQuadTree::TerrainQuadTree(PPtr<TerrainData> terrainData, const Vector3f& terrainPosition, int lightmapIndex)
    : m_SplatMaterials(std::make_unique<SplatMaterialSet>(terrainData)),
      m_TerrainPosition(terrainPosition),
      m_TerrainData(terrainData),
      m_LightmapIndex(lightmapIndex) {
    ++s_LiveQuadTrees;
    BuildNodes();
}

int TerrainQuadTree::GetLiveCount() { return s_LiveQuadTrees; }

TerrainQuadTree::~TerrainQuadTree() {
    --s_LiveQuadTrees;
    m_SplatMaterials.reset();
    for (QuadTreeNode& node : m_Nodes) ReturnVertexBuffer(node);
    DeleteFreeVertexBuffers();
}

void TerrainQuadTree::Release() {
    if (--m_References == 0) delete this;
}

Heightmap* TerrainQuadTree::GetHeightmap() const {
    TerrainData* data = m_TerrainData.Get();
    return data ? &data->GetHeightmap() : nullptr;
}

int TerrainQuadTree::GetNodeIndex(int x, int y, int level) const {
    int index = x + (y << (m_Levels - level));
    for (int k = 0; k < level; ++k) index += 1 << (2 * (m_Levels - k));
    return index;
}

void TerrainQuadTree::BuildNodes() {
    Heightmap* heightmap = GetHeightmap();
    m_Levels = heightmap ? std::max(heightmap->m_Levels, 0) : 0;
    int count = 0;
    for (int l = 0; l <= m_Levels; ++l) count += 1 << (2 * (m_Levels - l));
    m_Nodes.resize(size_t(count));
    for (int l = 0; l <= m_Levels; ++l) {
        const int side = 1 << (m_Levels - l);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                QuadTreeNode& node = m_Nodes[size_t(GetNodeIndex(x, y, l))];
                node.x = x, node.y = y, node.level = l;
                node.maximumError = heightmap ? heightmap->GetMaximumHeightError(x, y, l) : 0.f;
                AABB bounds = heightmap ? heightmap->GetPatchBounds(x, y, l) : AABB();
                bounds.center += m_TerrainPosition;
                node.worldBounds = bounds;
            }
    }
}

void TerrainQuadTree::RefreshErrors() {
    Heightmap* heightmap = GetHeightmap();
    if (!heightmap) return;
    for (QuadTreeNode& node : m_Nodes) node.maximumError = heightmap->GetMaximumHeightError(node.x, node.y, node.level);
}

void TerrainQuadTree::RefreshBounds() {
    Heightmap* heightmap = GetHeightmap();
    if (!heightmap) return;
    for (QuadTreeNode& node : m_Nodes) {
        AABB bounds = heightmap->GetPatchBounds(node.x, node.y, node.level);
        bounds.center += m_TerrainPosition;
        node.worldBounds = bounds;
    }
}

void TerrainQuadTree::Rebuild() {
    for (QuadTreeNode& node : m_Nodes) {
        if (node.state == QuadTreeNode::kDrawn || node.previousState == QuadTreeNode::kDrawn) ReturnVertexBuffer(node);
        node.state = node.previousState = QuadTreeNode::kNotSelected;
    }
    m_SplatMaterials->Cleanup();
    m_SplatMaterials = std::make_unique<SplatMaterialSet>(m_TerrainData);
    BuildNodes();
}

void TerrainQuadTree::UnloadFromGfxDevice() {
    for (QuadTreeNode& node : m_Nodes) {
        ReturnVertexBuffer(node);
        node.flags |= QuadTreeNode::kRebuildVertices | QuadTreeNode::kRebuildIndices;
    }
    DeleteFreeVertexBuffers();
}

void TerrainQuadTree::DeleteFreeVertexBuffers() {
    if (IsGfxDevicePresent())
        for (VBO* vbo : m_FreeVertexBuffers) GetGfxDevice().DeleteVBO(vbo);
    m_FreeVertexBuffers.clear();
}

void TerrainQuadTree::ReturnVertexBuffer(QuadTreeNode& node) {
    if (!node.vertexBuffer) return;
    m_FreeVertexBuffers.push_back(node.vertexBuffer);
    node.vertexBuffer = nullptr;
    node.flags &= uint8_t(~(QuadTreeNode::kRebuildVertices | QuadTreeNode::kRebuildIndices));
}

VBO* TerrainQuadTree::TakeVertexBuffer() {
    if (!m_FreeVertexBuffers.empty()) {
        VBO* vbo = m_FreeVertexBuffers.back();
        m_FreeVertexBuffers.pop_back();
        return vbo;
    }
    return IsGfxDevicePresent() ? GetGfxDevice().CreateVBO() : nullptr;
}

// --- Level of detail

float TerrainQuadTree::SquaredDistance(const QuadTreeNode& node) const {
    float sum = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const float d = std::fabs(m_CameraPosition[axis] - node.worldBounds.center[axis]) - node.worldBounds.extent[axis];
        if (d > 0) sum += d * d;
    }
    return sum;
}

void TerrainQuadTree::ClearDescendants(int index) {
    const QuadTreeNode& node = m_Nodes[size_t(index)];
    if (node.level == 0) return;
    for (int c = 0; c < 4; ++c) {
        const int child = GetNodeIndex(2 * node.x + (c & 1), 2 * node.y + (c >> 1), node.level - 1);
        if (m_Nodes[size_t(child)].state == QuadTreeNode::kNotSelected) continue;
        m_Nodes[size_t(child)].state = QuadTreeNode::kNotSelected;
        ClearDescendants(child);
    }
}

void TerrainQuadTree::SetDrawn(int index) {
    QuadTreeNode& node = m_Nodes[size_t(index)];
    node.state = QuadTreeNode::kDrawn;
    if (SquaredDistance(node) < m_BasemapDistanceSquared) node.flags |= QuadTreeNode::kNear;
    else node.flags &= uint8_t(~QuadTreeNode::kNear);
    ClearDescendants(index);
}

void TerrainQuadTree::SelectVisit(int index) {
    QuadTreeNode& node = m_Nodes[size_t(index)];
    const float d2 = SquaredDistance(node);
    const float bound = m_LODFactor * node.maximumError;
    if (d2 > bound * bound || node.level == m_MaximumLevel) {
        SetDrawn(index);
        return;
    }
    node.state = QuadTreeNode::kSplit;
    const int x = node.x, y = node.y, level = node.level;
    for (int c = 0; c < 4; ++c) SelectVisit(GetNodeIndex(2 * x + (c & 1), 2 * y + (c >> 1), level - 1));
}

void TerrainQuadTree::SelectLOD(Camera* camera, int maximumLOD, float pixelError, float basemapDistance) {
    m_MaximumLevel = maximumLOD < 0 ? 0 : std::min(m_Levels, maximumLOD);
    m_CameraPosition = Vector3f(0, 0, 0);
    float factor = 0;
    if (camera) {
        if (Orvan::GameObject* gameObject = camera->GetGameObjectPtr())
            m_CameraPosition = gameObject->GetTransform().GetPosition();
        const float n = camera->GetNear();
        const float h = camera->GetPixelViewportRect().height;
        factor = n / std::fabs(n * std::tan(camera->GetFov() * 0.5f / 360.f * 2.f * 3.1415927f)) /
                 ((pixelError + pixelError) / h);
    }
    m_LODFactor = factor;
    m_BasemapDistanceSquared = basemapDistance * basemapDistance;
    if (!m_Nodes.empty()) SelectVisit(GetRootIndex());
}

// --- Neighbours

void TerrainQuadTree::SetNeighbors(TerrainQuadTree* positiveZ, TerrainQuadTree* positiveX, TerrainQuadTree* negativeZ,
                                   TerrainQuadTree* negativeX) {
    m_Neighbors[kNegativeX] = negativeX;
    m_Neighbors[kPositiveX] = positiveX;
    m_Neighbors[kPositiveZ] = positiveZ;
    m_Neighbors[kNegativeZ] = negativeZ;
}

void TerrainQuadTree::ForgetNeighbor(const TerrainQuadTree* tree) {
    for (TerrainQuadTree*& neighbor : m_Neighbors)
        if (neighbor == tree) neighbor = nullptr;
}

const HeightmapNeighbors& TerrainQuadTree::GetHeightmapNeighbors() {
    // Heightmap sides are -x, +x, -z, +z.
    const int order[4] = {kNegativeX, kPositiveX, kNegativeZ, kPositiveZ};
    for (int side = 0; side < 4; ++side) {
        TerrainQuadTree* neighbor = m_Neighbors[order[side]];
        m_HeightmapNeighbors.heightmaps[side] = neighbor ? neighbor->GetHeightmap() : nullptr;
        m_HeightmapNeighbors.neighbors[side] = neighbor ? &neighbor->m_HeightmapNeighbors : nullptr;
    }
    return m_HeightmapNeighbors;
}

bool TerrainQuadTree::FindNeighbor(int index, int direction, TerrainQuadTree*& tree, int& neighbor) {
    const QuadTreeNode& node = m_Nodes[size_t(index)];
    const int level = node.level;
    int x = node.x + (direction == kNegativeX ? -1 : direction == kPositiveX ? 1 : 0);
    int y = node.y + (direction == kPositiveZ ? 1 : direction == kNegativeZ ? -1 : 0);
    TerrainQuadTree* current = this;
    // One move suffices for terrains of equal resolution; a few more cover unequal ones.
    for (int moves = 0; moves < 4; ++moves) {
        const int side = 1 << (current->m_Levels - level);
        if (x >= 0 && x < side && y >= 0 && y < side) {
            tree = current;
            neighbor = current->GetNodeIndex(x, y, level);
            return true;
        }
        int slot;
        if (x < 0) slot = kNegativeX;
        else if (x >= side) slot = kPositiveX;
        else if (y >= side) slot = kPositiveZ;
        else slot = kNegativeZ;
        TerrainQuadTree* next = current->m_Neighbors[slot];
        if (!next || next->m_Nodes.empty() || next->m_Levels < level) return false;
        const int nextSide = 1 << (next->m_Levels - level);
        if (slot == kNegativeX) x = nextSide - 1;
        else if (slot == kPositiveX) x = 0;
        else if (slot == kPositiveZ) y = 0;
        else y = nextSide - 1;
        current = next;
    }
    return false;
}

int TerrainQuadTree::GetEdgeMask(int index) {
    int mask = 0;
    for (int d = 0; d < 4; ++d) {
        TerrainQuadTree* tree = nullptr;
        int neighbor = 0;
        const bool coarser = FindNeighbor(index, d, tree, neighbor) &&
                             tree->m_Nodes[size_t(neighbor)].state == QuadTreeNode::kNotSelected;
        if (!coarser) mask |= 1 << d;
    }
    return mask;
}

void TerrainQuadTree::ConstrainVisit(int index) {
    QuadTreeNode& node = m_Nodes[size_t(index)];
    if (node.state == QuadTreeNode::kNotSelected) return;
    if (node.state == QuadTreeNode::kSplit) {
        const int x = node.x, y = node.y, level = node.level;
        for (int c = 0; c < 4; ++c) ConstrainVisit(GetNodeIndex(2 * x + (c & 1), 2 * y + (c >> 1), level - 1));
        return;
    }
    for (int d = 0; d < 4; ++d) {
        TerrainQuadTree* tree = nullptr;
        int neighbor = 0;
        if (!FindNeighbor(index, d, tree, neighbor)) continue;
        const QuadTreeNode& other = tree->m_Nodes[size_t(neighbor)];
        if (other.state != QuadTreeNode::kNotSelected || neighbor == tree->GetRootIndex()) continue;
        const int parent = tree->GetNodeIndex(other.x / 2, other.y / 2, other.level + 1);
        if (tree->m_Nodes[size_t(parent)].state == QuadTreeNode::kNotSelected) tree->SplitDown(parent);
    }
}

void TerrainQuadTree::SplitDown(int index) {
    if (index == GetRootIndex()) return;
    const QuadTreeNode& node = m_Nodes[size_t(index)];
    const int grand = GetNodeIndex(node.x / 2, node.y / 2, node.level + 1);
    if (m_Nodes[size_t(grand)].state == QuadTreeNode::kNotSelected) SplitDown(grand);
    QuadTreeNode& g = m_Nodes[size_t(grand)];
    if (g.state != QuadTreeNode::kDrawn) return;
    const int x = g.x, y = g.y, level = g.level;
    int children[4];
    for (int c = 0; c < 4; ++c) {
        children[c] = GetNodeIndex(2 * x + (c & 1), 2 * y + (c >> 1), level - 1);
        SetDrawn(children[c]);
    }
    for (int child : children) ConstrainVisit(child);
    m_Nodes[size_t(grand)].state = QuadTreeNode::kSplit;
}

void TerrainQuadTree::EnforceNeighbourConstraint() {
    if (!m_Nodes.empty()) ConstrainVisit(GetRootIndex());
}

// --- Rendering

void TerrainQuadTree::ReleaseSubtree(int index) {
    QuadTreeNode& node = m_Nodes[size_t(index)];
    if (node.previousState == QuadTreeNode::kSplit && node.level > 0) {
        const int x = node.x, y = node.y, level = node.level;
        for (int c = 0; c < 4; ++c) ReleaseSubtree(GetNodeIndex(2 * x + (c & 1), 2 * y + (c >> 1), level - 1));
    } else if (node.previousState == QuadTreeNode::kDrawn) {
        ReturnVertexBuffer(m_Nodes[size_t(index)]);
    }
    m_Nodes[size_t(index)].previousState = QuadTreeNode::kNotSelected;
}

void TerrainQuadTree::RenderVisit(int index) {
    QuadTreeNode* node = &m_Nodes[size_t(index)];
    const int x = node->x, y = node->y, level = node->level;
    auto children = [&](auto&& visit) {
        if (level == 0) return;
        for (int c = 0; c < 4; ++c) visit(GetNodeIndex(2 * x + (c & 1), 2 * y + (c >> 1), level - 1));
    };
    if (node->state == QuadTreeNode::kDrawn) {
        const int mask = GetEdgeMask(index);
        if (node->previousState != QuadTreeNode::kDrawn) {
            ReturnVertexBuffer(*node);
            if (Heightmap* heightmap = GetHeightmap()) node->draw.bounds = heightmap->GetPatchBounds(x, y, level);
            node->flags |= QuadTreeNode::kRebuildVertices | QuadTreeNode::kRebuildIndices;
            node->edgeMask = mask;
        } else if (std::isinf(node->maximumError)) {
            node->flags |= QuadTreeNode::kRebuildVertices;
            if (mask != node->edgeMask) {
                node->flags |= QuadTreeNode::kRebuildVertices | QuadTreeNode::kRebuildIndices;
                node->edgeMask = mask;
            }
        } else if (mask != node->edgeMask) {
            node->flags |= QuadTreeNode::kRebuildIndices;
            node->edgeMask = mask;
        }
        EmitRenderers(index);
        node = &m_Nodes[size_t(index)];
        if (node->previousState == QuadTreeNode::kSplit) children([&](int child) { ReleaseSubtree(child); });
    } else if (node->state == QuadTreeNode::kSplit) {
        if (node->previousState == QuadTreeNode::kDrawn) ReturnVertexBuffer(*node);
        children([&](int child) { RenderVisit(child); });
    } else {
        if (node->previousState == QuadTreeNode::kDrawn) ReturnVertexBuffer(*node);
        else if (node->previousState == QuadTreeNode::kSplit) children([&](int child) { ReleaseSubtree(child); });
    }
    m_Nodes[size_t(index)].previousState = m_Nodes[size_t(index)].state;
}

void TerrainQuadTree::EmitRenderers(int index) {
    const QuadTreeNode& node = m_Nodes[size_t(index)];
    Matrix4x4f matrix;
    matrix.SetTranslate(m_TerrainPosition);
    IntermediateRendererList& list =
        m_Camera ? m_Camera->GetIntermediateRenderers() : GetCullingScene().GetGlobalIntermediateRenderers();
    auto emit = [&](Material* material) {
        if (!s_NodeRendererPool) return;
        auto* renderer = new QuadTreeNodeRenderer(*this, index);
        renderer->SetLightmapIndexInt(m_LightmapIndex);
        renderer->Initialize(matrix, nullptr, node.draw.bounds, PPtr<Material>(material), m_Layer, m_CastShadows, true,
                             0);
        list.Add(renderer, renderer->GetLayer());
    };
    if (node.flags & QuadTreeNode::kNear) {
        for (int pass = 0; pass < m_SplatMaterialCount; ++pass) emit(m_SplatMaterialSlots[pass]);
    } else {
        emit(m_BaseMaterial);
    }
}

void TerrainQuadTree::Render(Camera* camera, int layer, bool castShadows, Material* materialTemplate) {
    m_Layer = layer;
    m_Camera = camera;
    m_CastShadows = castShadows;
    m_SplatMaterialSlots = m_SplatMaterials->GetSplatMaterials(materialTemplate, m_SplatMaterialCount);
    m_BaseMaterial = m_SplatMaterials->GetSplatBaseMaterial(materialTemplate);
    if (!m_Nodes.empty()) RenderVisit(GetRootIndex());
}

// --- QuadTreeNodeRenderer

QuadTreeNodeRenderer::QuadTreeNodeRenderer(TerrainQuadTree& tree, int nodeIndex)
    : m_QuadTree(&tree), m_NodeIndex(nodeIndex) {
    tree.AddRef();
}

QuadTreeNodeRenderer::~QuadTreeNodeRenderer() {
    if (m_QuadTree) m_QuadTree->Release();
}

void* QuadTreeNodeRenderer::operator new(size_t size) {
    void* block = s_NodeRendererPool ? s_NodeRendererPool->Allocate(size) : nullptr;
    if (!block) throw std::bad_alloc();
    return block;
}

void QuadTreeNodeRenderer::operator delete(void* block) {
    if (s_NodeRendererPool) s_NodeRendererPool->Deallocate(block);
}

void QuadTreeNodeRenderer::Render(int, const ChannelAssigns& channels) {
    if (!m_QuadTree) return;
    std::vector<QuadTreeNode>& nodes = m_QuadTree->GetNodes();
    if (m_NodeIndex < 0 || size_t(m_NodeIndex) >= nodes.size()) return;
    Heightmap* heightmap = m_QuadTree->GetHeightmap();
    if (!heightmap) return;
    QuadTreeNode& node = nodes[size_t(m_NodeIndex)];
    if (!node.vertexBuffer) node.vertexBuffer = m_QuadTree->TakeVertexBuffer();
    VBO* vbo = node.vertexBuffer;
    if (!vbo) return;
    if (node.flags & QuadTreeNode::kRebuildVertices) {
        heightmap->UpdatePatchMesh(*vbo, node.draw, node.x, node.y, node.level, &m_QuadTree->GetHeightmapNeighbors());
        node.flags &= uint8_t(~QuadTreeNode::kRebuildVertices);
    }
    if (node.flags & QuadTreeNode::kRebuildIndices) {
        const PatchIndexList& indices = GetPatchIndices(node.edgeMask);
        heightmap->UpdatePatchIndices(*vbo, node.draw, indices.strip.data(), uint32_t(indices.strip.size()));
        node.flags &= uint8_t(~QuadTreeNode::kRebuildIndices);
    }
    if (HasPropertyBlock() && IsGfxDevicePresent()) GetGfxDevice().SetMaterialProperties(GetPropertyBlock());
    if (node.draw.indexCount == 0) return;
    vbo->DrawVBO(channels, 0, node.draw.indexCount, node.draw.topology, 0, node.draw.vertexCount);
}
