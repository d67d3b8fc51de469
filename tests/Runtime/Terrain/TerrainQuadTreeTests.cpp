// The patch quad tree: node layout, patch strips, level selection, the
// neighbour constraint within and across terrains, drawing on the recording
// device and the node renderers' hold on their tree.
#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Memory/MemoryPool.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "Runtime/Graphics/IntermediateRendererList.h"
#include "Runtime/Graphics/TriangleStrips.h"
#include "Runtime/Terrain/TerrainQuadTree.h"
#include "tests/Runtime/Terrain/TerrainTestSupport.h"

namespace {

using terraintest::FillHeightmap;
using terraintest::Recorder;

using Tri = std::array<uint32_t, 3>;

// Rotated so that the smallest index leads: the same triangle with the same winding compares equal.
Tri Canonical(uint32_t a, uint32_t b, uint32_t c) {
    if (b < a && b < c) return {b, c, a};
    if (c < a && c < b) return {c, a, b};
    return {a, b, c};
}

std::multiset<Tri> Triangles(const std::vector<uint32_t>& list) {
    std::multiset<Tri> out;
    for (size_t t = 0; t + 2 < list.size(); t += 3) out.insert(Canonical(list[t], list[t + 1], list[t + 2]));
    return out;
}

class QuadTreeTest : public terraintest::DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        GetRenderManager().SetWindowRect(Rectf(0.f, 0.f, 640.f, 480.f));
        Recorder().ClearDraws();
    }
    void TearDown() override {
        GetRenderManager().SetCurrentCamera(nullptr);
        for (TerrainQuadTree* tree : m_Trees) tree->Release();
        DrawingFixture::TearDown();
    }
    // A flat terrain of 16 * 2^levels + 1 samples, one unit apart.
    TerrainData* FlatData(int levels) {
        TerrainData* data = MakeData();
        FillHeightmap(data->GetHeightmap(), levels, Vector3f(1, 10, 1), [](int, int) { return 0; });
        return data;
    }
    TerrainQuadTree* Tree(TerrainData* data, Vector3f position = Vector3f(0, 0, 0)) {
        m_Trees.push_back(new TerrainQuadTree(PPtr<TerrainData>(data), position, -1));
        return m_Trees.back();
    }
    Camera* MakeCamera(Vector3f position, float fov = 60) {
        Orvan::GameObject* go = Make("Eye", {"Camera"}, position);
        auto* camera = Get<Camera>(go);
        camera->SetFov(fov);
        GetRenderManager().SetCurrentCamera(camera);
        return camera;
    }
    // Sets every node's state from a function of (x, y, level).
    template <class StateOf>
    static void SetStates(TerrainQuadTree& tree, StateOf state) {
        for (QuadTreeNode& node : tree.GetNodes()) node.state = state(node.x, node.y, node.level);
    }
    static int State(TerrainQuadTree& tree, int x, int y, int level) {
        return tree.GetNodes()[size_t(tree.GetNodeIndex(x, y, level))].state;
    }

    std::vector<TerrainQuadTree*> m_Trees;
};

TEST_F(QuadTreeTest, NodesRunFromLevelZeroToTheRootLast) {
    TerrainQuadTree* tree = Tree(FlatData(2));
    ASSERT_EQ(tree->GetNodes().size(), 21u);
    EXPECT_EQ(tree->GetNodeIndex(0, 0, 2), 20);
    EXPECT_EQ(tree->GetNodeIndex(3, 3, 0), 15);
    EXPECT_EQ(tree->GetNodeIndex(1, 1, 1), 19);
    const QuadTreeNode& root = tree->GetNodes().back();
    EXPECT_EQ(root.level, 2);
    EXPECT_EQ(root.edgeMask, -1);
    EXPECT_EQ(root.state, QuadTreeNode::kNotSelected);
    // The root's bounds cover the 64 x 64 terrain.
    EXPECT_FLOAT_EQ(root.worldBounds.center.x, 32.f);
    EXPECT_FLOAT_EQ(root.worldBounds.extent.z, 32.f);
}

TEST_F(QuadTreeTest, PatchListsStitchCoarserSidesWithTheCommonWindingAndCacheOneStrip) {
    const struct {
        int mask;
        size_t triangles;
    } cases[] = {{15, 512}, {14, 504}, {13, 504}, {11, 504}, {7, 504}, {10, 496}, {12, 496}, {0, 480}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        const std::vector<uint32_t> list = BuildPatchTriangles(c.mask);
        ASSERT_EQ(list.size(), c.triangles * 3);
        std::set<uint32_t> used;
        for (size_t t = 0; t < list.size(); t += 3) {
            const int i0 = int(list[t]) / 17, j0 = int(list[t]) % 17;
            const int i1 = int(list[t + 1]) / 17, j1 = int(list[t + 1]) % 17;
            const int i2 = int(list[t + 2]) / 17, j2 = int(list[t + 2]) % 17;
            // (second - first) x (third - first), y component, with x = i and z = j.
            EXPECT_GT((j1 - j0) * (i2 - i0) - (i1 - i0) * (j2 - j0), 0) << "triangle " << t / 3;
            used.insert(list.begin() + long(t), list.begin() + long(t) + 3);
        }
        for (int side = 0; side < 4; ++side) {
            if (c.mask & (1 << side)) continue;
            for (int k = 1; k < 16; k += 2) {
                const int i = side == 0 ? 0 : side == 1 ? 16 : k, j = side == 2 ? 16 : side == 3 ? 0 : k;
                EXPECT_EQ(used.count(uint32_t(17 * i + j)), 0u) << "side " << side << " vertex " << k;
            }
        }
        const PatchIndexList& entry = GetPatchIndices(c.mask);
        EXPECT_EQ(&GetPatchIndices(c.mask), &entry);
        std::vector<uint32_t> unrolled;
        AppendStripTriangles(entry.strip.data(), int(entry.strip.size()), unrolled);
        EXPECT_EQ(Triangles(unrolled), Triangles(list));
    }
}

TEST_F(QuadTreeTest, TheLODFactorIsViewportHeightOverTwicePixelErrorTimesTheHalfAngleTangent) {
    // The camera's own viewport in the 640 x 480 window, not the window: an
    // inset camera chooses coarser patches than a full-screen one.
    struct Case {
        Rectf viewport;
        float factor;
    };
    const Case cases[] = {
        {Rectf(0.f, 0.f, 1.f, 1.f), 60.f},        // 480 pixels high
        {Rectf(0.78f, 0.06f, 0.2f, 0.25f), 15.f},  // 120
        {Rectf(0.f, 0.9f, 1.f, 0.5f), 6.f},       // 48: the part outside the window does not count
    };
    TerrainQuadTree* tree = Tree(FlatData(1));
    Camera* camera = MakeCamera(Vector3f(1000, 0, 1000), 90);
    for (const Case& c : cases) {
        camera->SetNormalizedViewportRect(c.viewport);
        tree->SelectLOD(camera, 0, 4, 1000);
        EXPECT_NEAR(tree->GetLODFactor(), c.factor, 1e-3) << c.viewport.y << " " << c.viewport.height;
    }
}

TEST_F(QuadTreeTest, MaximumLODBoundsTheLevelsAndAPatchHoldingTheCameraSplitsDownToIt) {
    TerrainData* data = FlatData(2);
    // Large errors everywhere: only the maximum level stops a split.
    for (float& error : data->GetHeightmap().m_PrecomputedError) error = 1e6f;
    TerrainQuadTree* tree = Tree(data);
    Camera* camera = MakeCamera(Vector3f(5, 0, 5));
    const struct {
        int maximumLOD;
        int drawnLevel;
    } cases[] = {{0, 0}, {-3, 0}, {1, 1}, {2, 2}, {7, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maximumLOD);
        tree->SelectLOD(camera, c.maximumLOD, 5, 1000);
        EXPECT_EQ(tree->GetEffectiveMaximumLevel(), c.drawnLevel);
        const int side = 4 >> c.drawnLevel;
        EXPECT_EQ(State(*tree, 0, 0, c.drawnLevel), QuadTreeNode::kDrawn);
        int drawn = 0;
        for (const QuadTreeNode& node : tree->GetNodes()) drawn += node.state == QuadTreeNode::kDrawn;
        EXPECT_EQ(drawn, side * side);
    }
}

TEST_F(QuadTreeTest, ADrawnPatchBesideOneTwoLevelsCoarserSplitsIt) {
    // Three levels: the level-0 patches of (1, 0, 1) meet (4, 0, 0)'s region, drawn at level 2.
    TerrainQuadTree* tree = Tree(FlatData(3));
    SetStates(*tree, [](int x, int y, int level) {
        if (level == 3) return 1;
        if (level == 2) return x == 0 && y == 0 ? 1 : 2;
        if (level == 1) return x < 2 && y < 2 ? (x == 1 && y == 0 ? 1 : 2) : 0;
        return x >= 2 && x < 4 && y < 2 ? 2 : 0;
    });
    tree->EnforceNeighbourConstraint();
    EXPECT_EQ(State(*tree, 1, 0, 2), QuadTreeNode::kSplit);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(State(*tree, 2 + (c & 1), c >> 1, 1), QuadTreeNode::kDrawn);
}

TEST_F(QuadTreeTest, TheConstraintReachesAcrossATerrainBorder) {
    TerrainQuadTree* left = Tree(FlatData(2));
    TerrainQuadTree* right = Tree(FlatData(2), Vector3f(64, 0, 0));
    left->SetNeighbors(nullptr, right, nullptr, nullptr);
    right->SetNeighbors(nullptr, nullptr, nullptr, left);
    // The left terrain is drawn at level 0 along its +x border; the right one as its root.
    SetStates(*left, [](int x, int, int level) { return level == 2 ? 1 : level == 1 ? (x == 1 ? 1 : 2) : (x >= 2 ? 2 : 0); });
    SetStates(*right, [](int, int, int level) { return level == 2 ? 2 : 0; });
    left->EnforceNeighbourConstraint();
    EXPECT_EQ(right->GetNodes().back().state, QuadTreeNode::kSplit);
    EXPECT_EQ(State(*right, 0, 0, 1), QuadTreeNode::kDrawn);
    // Without the link nothing outside the terrain changes.
    SetStates(*right, [](int, int, int level) { return level == 2 ? 2 : 0; });
    left->SetNeighbors(nullptr, nullptr, nullptr, nullptr);
    left->EnforceNeighbourConstraint();
    EXPECT_EQ(right->GetNodes().back().state, QuadTreeNode::kDrawn);
}

TEST_F(QuadTreeTest, DrawnPatchesBuildIndicesOnTheirFirstDrawAndReuseReturnedBuffersLastInFirstOut) {
    TerrainData* data = FlatData(1);
    TerrainQuadTree* tree = Tree(data);
    Camera* camera = MakeCamera(Vector3f(-1000, 0, -1000));
    IntermediateRendererList& list = camera->GetIntermediateRenderers();
    list.Clear();
    // The four level-0 patches, all far: one base-map renderer each.
    SetStates(*tree, [](int, int, int level) { return level == 1 ? 1 : 2; });
    tree->Render(camera, 0, true, nullptr);
    ASSERT_EQ(list.GetCount(), 4);
    auto* first = static_cast<QuadTreeNodeRenderer*>(list.GetRenderer(0));
    EXPECT_EQ(first->GetQuadTree(), tree);
    EXPECT_EQ(GetQuadTreeNodeRendererPool()->GetBlockSize(), int(sizeof(QuadTreeNodeRenderer)));
    EXPECT_EQ(GetQuadTreeNodeRendererPool()->GetBubbleSize(), 65536);
    EXPECT_EQ(tree->GetNodes()[0].edgeMask, 15);
    EXPECT_TRUE(tree->GetNodes()[0].flags & QuadTreeNode::kRebuildIndices);
    ChannelAssigns channels;
    for (int i = 0; i < list.GetCount(); ++i) list.GetRenderer(i)->Render(0, channels);
    ASSERT_GE(Recorder().GetDraws().size(), 4u);
    const GfxRecordedDraw& draw = Recorder().GetDraws()[0];
    EXPECT_EQ(draw.topology, 1);
    EXPECT_EQ(draw.indexCount, uint32_t(GetPatchIndices(15).strip.size()));
    EXPECT_EQ(draw.vertexCount, 289u);
    EXPECT_FALSE(tree->GetNodes()[0].flags & (QuadTreeNode::kRebuildIndices | QuadTreeNode::kRebuildVertices));
    std::vector<VBO*> buffers;
    for (int i = 0; i < 4; ++i) buffers.push_back(tree->GetNodes()[size_t(i)].vertexBuffer);
    list.Clear();

    // The root alone next: the four return their buffers in visit order and the last one is taken first.
    SetStates(*tree, [](int, int, int level) { return level == 1 ? 2 : 0; });
    tree->Render(camera, 0, true, nullptr);
    EXPECT_EQ(tree->GetFreeVertexBuffers(), buffers);
    for (int i = 0; i < list.GetCount(); ++i) list.GetRenderer(i)->Render(0, channels);
    EXPECT_EQ(tree->GetNodes().back().vertexBuffer, buffers[3]);
    list.Clear();
}

TEST_F(QuadTreeTest, NodeRenderersKeepAFlushedTreeUntilTheLastIsDiscarded) {
    TerrainData* data = FlatData(1);
    auto* tree = new TerrainQuadTree(PPtr<TerrainData>(data), Vector3f(0, 0, 0), -1);
    const int live = TerrainQuadTree::GetLiveCount();
    Camera* camera = MakeCamera(Vector3f(-1000, 0, -1000));
    IntermediateRendererList& list = camera->GetIntermediateRenderers();
    list.Clear();
    SetStates(*tree, [](int, int, int level) { return level == 1 ? 2 : 0; });
    tree->Render(camera, 0, true, nullptr);
    ASSERT_GT(list.GetCount(), 0);
    EXPECT_EQ(tree->GetReferenceCount(), 1 + int(size_t(list.GetCount())));
    // The camera entry lets go (a flush) before the camera draws.
    tree->Release();
    EXPECT_EQ(TerrainQuadTree::GetLiveCount(), live);
    ChannelAssigns channels;
    for (int i = 0; i < list.GetCount(); ++i) list.GetRenderer(i)->Render(0, channels);
    list.Clear();
    EXPECT_EQ(TerrainQuadTree::GetLiveCount(), live - 1);
}

}  // namespace
