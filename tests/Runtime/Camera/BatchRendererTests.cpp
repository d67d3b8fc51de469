// The batch renderer's rules (what queues, when it flushes, which
// many-object draw takes a run) and the mesh renderers' many-object draw
// (static runs, dynamic batches and their limits) on the recording device.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Camera/RenderLoops/BatchRenderer.h"
#include "Runtime/Core/Math/VertexChannels.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/KeptDynamicBatches.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshRenderer.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/SpriteRenderer.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"

namespace {

using CoreTest::DestroyHierarchy;
using CoreTest::NewGameObject;

ChannelAssigns Channels(std::initializer_list<std::pair<ShaderChannel, VertexComponent>> bindings) {
    ChannelAssigns c;
    for (const auto& [channel, input] : bindings) c.Bind(channel, input);
    return c;
}

const ChannelAssigns kPositions = Channels({{kShaderChannelVertex, kVertexCompVertex}});

// A mesh of `vertexCount` vertices along x; each submesh repeats the
// triangle (0, 1, 2) to `indexCount` indices (or a strip 0, 1, 2, 3 ...).
struct SubMeshRange {
    uint32_t indexCount;
    int topology = kPrimitiveTriangles;
};
Mesh* NewMesh(uint32_t vertexCount, std::initializer_list<SubMeshRange> subMeshes) {
    auto* mesh = static_cast<Mesh*>(Object::CreateByClassID(kClassMesh));
    mesh->Reset();
    mesh->OnAfterLoad(kAfterLoadCreatedFromCode);
    std::vector<Vector3f> positions(vertexCount);
    for (uint32_t i = 0; i < vertexCount; ++i) positions[i] = Vector3f(float(i), float(i % 2), 0.f);
    mesh->SetVertices(positions.data(), vertexCount);
    mesh->SetSubMeshCount(int(subMeshes.size()));
    int index = 0;
    for (const SubMeshRange& range : subMeshes) {
        std::vector<uint32_t> indices(range.indexCount);
        const uint32_t period = range.topology == kPrimitiveTriangles ? 3 : vertexCount;
        for (uint32_t i = 0; i < range.indexCount; ++i) indices[i] = i % period;
        mesh->SetIndices(indices.data(), range.indexCount, index++, range.topology, 0);
    }
    return mesh;
}

// A renderer of another type that draws through its own draw only.
class OtherRenderer : public BaseRenderer {
public:
    explicit OtherRenderer(RendererType type) : BaseRenderer(type) {}
    void Render(int, const ChannelAssigns&) override { ++draws; }
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int) const override { return PPtr<Material>(); }
    int draws = 0;
};

class BatchTest : public ::testing::Test {
protected:
    void TearDown() override {
        MeshRenderer::SetDynamicBatchingQuery(nullptr);
        for (Orvan::GameObject* go : objects) DestroyHierarchy(go);
        for (Object* o : assets) DestroySingleObject(o);
    }
    Mesh* Keep(Mesh* mesh) {
        assets.push_back(mesh);
        return mesh;
    }
    MeshRenderer* NewMeshRenderer(Mesh* mesh, float x = 0.f) {
        Orvan::GameObject* go = NewGameObject("mesh", {kClassMeshRenderer});
        objects.push_back(go);
        go->GetTransform().SetPosition(Vector3f(x, 0.f, 0.f));
        auto* renderer = go->QueryComponent<MeshRenderer>();
        renderer->SetSharedMesh(PPtr<Mesh>(mesh->GetInstanceID()));
        return renderer;
    }
    SpriteRenderer* NewSpriteRenderer() {
        if (!sprite) {
            sprite = static_cast<Sprite*>(Object::CreateByClassID(kClassSprite));
            sprite->Reset();
            sprite->GetRenderData().vertices.Resize(3);
            for (uint16_t i : {0, 1, 2}) sprite->GetRenderData().indices.push_back(i);
            assets.push_back(sprite);
        }
        Orvan::GameObject* go = NewGameObject("sprite", {kClassSpriteRenderer});
        objects.push_back(go);
        auto* renderer = go->QueryComponent<SpriteRenderer>();
        renderer->SetSprite(PPtr<Sprite>(sprite->GetInstanceID()));
        return renderer;
    }
    static BatchInstance Entry(BaseRenderer* renderer, int subset = 0) {
        renderer->UpdateTransformInfo();
        BatchInstance entry;
        entry.renderer = renderer;
        entry.subsetIndex = subset;
        entry.matrix = renderer->GetTransformInfo().worldMatrix;
        entry.transformType = renderer->GetTransformInfo().transformType;
        return entry;
    }
    // Each draw as "source:indices".
    std::vector<std::string> Draws() const {
        std::vector<std::string> out;
        for (const GfxRecordedDraw& d : scope.device.GetDraws())
            out.push_back(d.source + ":" + std::to_string(d.indexCount));
        return out;
    }
    void RenderMeshes(const std::vector<BatchInstance>& entries, const ChannelAssigns& channels = kPositions) {
        scope.device.ClearDraws();
        scope.device.ClearCalls();
        MeshRenderer::RenderMultiple(entries.data(), entries.size(), channels);
    }

    cameratest::DeviceScope scope;
    std::vector<Orvan::GameObject*> objects;
    std::vector<Object*> assets;
    Sprite* sprite = nullptr;
};

// --- The batch renderer

TEST_F(BatchTest, AlternatingRendererTypesFlushAtEveryChangeThroughTheirOwnDraw) {
    Mesh* mesh = Keep(NewMesh(4, {{6}}));
    BaseRenderer* run[] = {NewMeshRenderer(mesh), NewSpriteRenderer(), NewMeshRenderer(mesh), NewSpriteRenderer()};
    BatchRenderer::ResetFlushCount();
    BatchRenderer batch;
    for (BaseRenderer* r : run) batch.Add(r, 0, &kPositions, Entry(r).matrix, 0);
    batch.Flush();
    EXPECT_EQ(BatchRenderer::GetFlushCount(), 4);
    EXPECT_EQ(Draws(), (std::vector<std::string>{"DrawVBO:6", "DrawChunk:3", "DrawVBO:6", "DrawChunk:3"}));
    // One batch of each: the sprites merged, the meshes merged.
    scope.device.ClearDraws();
    BatchRenderer::ResetFlushCount();
    for (BaseRenderer* r : {run[0], run[2], run[1], run[3]}) batch.Add(r, 0, &kPositions, Entry(r).matrix, 0);
    batch.Flush();
    EXPECT_EQ(BatchRenderer::GetFlushCount(), 2);
    EXPECT_EQ(Draws(), (std::vector<std::string>{"DrawChunk:12", "DrawChunk:6"}));
}

TEST_F(BatchTest, WhatCannotBeBatchedIsDrawnAtOnce) {
    Mesh* mesh = Keep(NewMesh(4, {{6}}));
    MeshRenderer* a = NewMeshRenderer(mesh);
    MeshRenderer* b = NewMeshRenderer(mesh, 2.f);
    const ChannelAssigns normalsOnly = Channels({{kShaderChannelNormal, kVertexCompNormal}});
    const auto twoDrawsGoOut = [&](const ChannelAssigns& channels) {
        scope.device.ClearDraws();
        BatchRenderer batch;
        batch.Add(a, 0, &channels, Entry(a).matrix, 0);
        batch.Add(b, 0, &channels, Entry(b).matrix, 0);
        const size_t before = scope.device.GetDraws().size();
        batch.Flush();
        return before;
    };
    EXPECT_EQ(twoDrawsGoOut(kPositions), 0u);    // queued, then one batch
    EXPECT_EQ(twoDrawsGoOut(normalsOnly), 2u);   // no positions
    float matrix[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    scope.device.SetTextureTransform(0, kTexDim2D, 2, false, matrix);
    ASSERT_TRUE(scope.device.AnyUnitNeedsTextureMatrix());
    EXPECT_EQ(twoDrawsGoOut(kPositions), 2u);    // a texture matrix
    scope.device.SetTextureTransform(1, kTexDim2D, 1, false, matrix);
    scope.device.SetTextureTransform(0, kTexDim2D, 0, true, matrix);
    ASSERT_TRUE(scope.device.AnyUnitNeedsTexGen());
    EXPECT_EQ(twoDrawsGoOut(kPositions), 2u);    // texture-coordinate generation
    scope.device.SetTextureTransform(1, kTexDim2D, 0, true, matrix);

    OtherRenderer skinned(kRendererSkinnedMesh);
    Matrix4x4f identity;
    identity.SetIdentity();
    BatchRenderer batch;
    batch.Add(&skinned, 0, &kPositions, identity, 0);
    batch.Add(&skinned, 0, &kPositions, identity, 0);
    EXPECT_EQ(skinned.draws, 2);
    BatchRenderer off(false);
    off.Add(a, 0, &kPositions, Entry(a).matrix, 0);
    EXPECT_EQ(scope.device.GetDraws().size(), 1u + 2u);
}

TEST_F(BatchTest, PendingDrawsAreDroppedWithTheBatchRenderer) {
    Mesh* mesh = Keep(NewMesh(4, {{6}}));
    MeshRenderer* a = NewMeshRenderer(mesh);
    scope.device.ClearDraws();
    {
        BatchRenderer batch;
        batch.Add(a, 0, &kPositions, Entry(a).matrix, 0);
    }
    EXPECT_TRUE(scope.device.GetDraws().empty());
}

// A batcher on a loop's kept arrays gives them back empty, with their
// storage: what it queued and did not flush is not drawn by the next one,
// which queues and draws in the same storage.
TEST_F(BatchTest, KeptArraysComeBackEmptyWithTheirStorage) {
    Mesh* mesh = Keep(NewMesh(4, {{6}}));
    MeshRenderer* a = NewMeshRenderer(mesh);
    MeshRenderer* b = NewMeshRenderer(mesh, 2.f);
    BatchRenderer::Arrays kept;
    auto drawPair = [&](BatchRenderer& batch) {
        scope.device.ClearDraws();
        batch.Add(a, 0, &kPositions, Entry(a).matrix, 0);
        batch.Add(b, 0, &kPositions, Entry(b).matrix, 0);
        batch.Flush();
        return Draws();
    };
    std::vector<std::string> first;
    {
        BatchRenderer batch(true, kept);
        first = drawPair(batch);
        batch.Add(a, 0, &kPositions, Entry(a).matrix, 0);  // dropped with the batcher
    }
    ASSERT_EQ(first, (std::vector<std::string>{"DrawChunk:12"}));
    EXPECT_TRUE(kept.pending.empty());
    EXPECT_TRUE(kept.drawing.empty());
    const std::vector<const BatchInstance*> storage = {kept.pending.data(), kept.drawing.data()};
    EXPECT_NE(storage[0], nullptr);
    EXPECT_NE(storage[1], nullptr);
    {
        BatchRenderer batch(true, kept);
        scope.device.ClearDraws();
        batch.Flush();
        EXPECT_TRUE(Draws().empty());
        // The pair again, as one batch (from the device's kept batch now).
        const std::vector<std::string> second = drawPair(batch);
        ASSERT_EQ(second.size(), 1u);
        EXPECT_EQ(second[0].substr(second[0].find(':')), ":12");
    }
    std::vector<const BatchInstance*> after = {kept.pending.data(), kept.drawing.data()};
    if (after[0] != storage[0]) std::swap(after[0], after[1]);
    EXPECT_EQ(after, storage);
}

// A queued run whose draw throws is gone with the throw: the next flush
// draws nothing again, and the batch goes on queueing and drawing afresh.
TEST_F(BatchTest, ARunWhoseDrawThrowsIsNotDrawnAgain) {
    class ThrowingRenderer : public OtherRenderer {
    public:
        ThrowingRenderer() : OtherRenderer(kRendererMesh) {}
        void Render(int subset, const ChannelAssigns& channels) override {
            OtherRenderer::Render(subset, channels);
            if (throws) throw 7;
        }
        bool throws = true;
    };
    ThrowingRenderer r;
    Matrix4x4f identity;
    identity.SetIdentity();
    BatchRenderer batch;
    for (int round = 0; round < 2; ++round) {
        r.draws = 0;
        r.throws = true;
        for (int i = 0; i < 3; ++i) batch.Add(&r, 0, &kPositions, identity, 0);
        EXPECT_THROW(batch.Flush(), int);
        EXPECT_EQ(r.draws, 1);
        batch.Flush();
        EXPECT_EQ(r.draws, 1);
        r.throws = false;
        for (int i = 0; i < 2; ++i) batch.Add(&r, 0, &kPositions, identity, 0);
        batch.Flush();
        EXPECT_EQ(r.draws, 3);
    }
}

// --- Mesh renderers' many-object draw

TEST_F(BatchTest, DynamicBatchingQualifiesSmallUncompressedMeshesWithIndices) {
    Mesh* mesh = Keep(NewMesh(3, {{3}}));
    Mesh* bare = Keep(NewMesh(3, {}));
    struct Case {
        const Mesh* mesh;
        uint32_t channels, vertices;
        bool qualifies;
    };
    const Case cases[] = {
        {mesh, 0x7, 300, true},  {mesh, 0xF, 300, false}, {mesh, 0x1, 301, false},
        {mesh, 0x3, 225, true},  {bare, 0x1, 3, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MeshRenderer::CanUseDynamicBatching(*c.mesh, c.channels, c.vertices), c.qualifies)
            << c.channels << " " << c.vertices;
    mesh->SetStreamCompression(1);
    EXPECT_FALSE(MeshRenderer::CanUseDynamicBatching(*mesh, 0x1, 3));
    mesh->SetStreamCompression(0);
}

TEST_F(BatchTest, SmallMeshesMergeIntoOneWorldSpaceBatchUnlessDynamicBatchingIsOff) {
    Mesh* mesh = Keep(NewMesh(4, {{6}}));
    std::vector<BatchInstance> entries;
    for (float x : {0.f, 10.f, 20.f}) entries.push_back(Entry(NewMeshRenderer(mesh, x)));
    RenderMeshes(entries);
    ASSERT_EQ(Draws(), std::vector<std::string>{"DrawChunk:18"});
    const GfxRecordedDraw& draw = scope.device.GetDraws()[0];
    // The submesh uses 3 of the 4 vertices.
    EXPECT_EQ(draw.vertices.size(), 9u * 12u);
    EXPECT_EQ(std::vector<uint16_t>(draw.indices.begin() + 6, draw.indices.begin() + 9),
              (std::vector<uint16_t>{3, 4, 5}));
    float x = 0.f;
    std::memcpy(&x, draw.vertices.data() + 6 * 12, 4);  // the third mesh's first vertex
    EXPECT_EQ(x, 20.f);
    EXPECT_EQ(scope.device.CountCalls("InsertCPUFence"), 1);

    MeshRenderer::SetDynamicBatchingQuery(+[] { return false; });
    RenderMeshes(entries);
    EXPECT_EQ(Draws(), (std::vector<std::string>(3, "DrawVBO:6")));
    const std::vector<std::string> matrices = scope.device.Filter({"SetWorldMatrixAndType"});
    ASSERT_EQ(matrices.size(), 3u);
    EXPECT_NE(matrices[1], matrices[2]);
}

// A dynamic batch that comes again unchanged is drawn from the buffers it
// keeps: the second time its vertices are made into them, after that
// nothing is made or uploaded. Each thing the kept vertices depend on,
// changed, sends the batch the ordinary way once, and what is kept after
// that is what the ordinary draw made.
TEST_F(BatchTest, ADynamicBatchComingAgainUnchangedIsDrawnFromItsKeptBuffers) {
    Mesh* mesh = Keep(NewMesh(4, {{6}, {3}}));
    const std::vector<Vector3f> normals(4, Vector3f(0.f, 1.f, 0.f));
    mesh->SetNormals(normals.data(), 4);
    Mesh* other = Keep(NewMesh(5, {{6}}));
    const std::vector<Vector3f> otherNormals(5, Vector3f(1.f, 0.f, 0.f));
    other->SetNormals(otherNormals.data(), 5);
    std::vector<MeshRenderer*> renderers;
    std::vector<BatchInstance> entries;
    for (float x : {0.f, 10.f, 20.f}) {
        renderers.push_back(NewMeshRenderer(mesh, x));
        entries.push_back(Entry(renderers.back()));
    }
    ChannelAssigns channels = kPositions;
    struct Drawn {
        std::string source;
        std::vector<uint16_t> indices;
        std::vector<uint8_t> vertices;
        int uploads;
    };
    const auto render = [&] {
        RenderMeshes(entries, channels);
        EXPECT_EQ(scope.device.GetDraws().size(), 1u);
        if (scope.device.GetDraws().empty()) return Drawn{};
        const GfxRecordedDraw& d = scope.device.GetDraws()[0];
        return Drawn{d.source, d.indices, d.vertices, scope.device.CountCalls("VBO::UpdateVertexData")};
    };
    const auto expectKeptAfterOneOrdinaryDraw = [&](const char* what) {
        SCOPED_TRACE(what);
        const Drawn ordinary = render();
        const Drawn filling = render();
        const Drawn kept = render();
        EXPECT_EQ(ordinary.source, "DrawChunk");
        EXPECT_EQ(filling.source, "DrawVBO");
        EXPECT_EQ(filling.uploads, 1);
        EXPECT_EQ(kept.source, "DrawVBO");
        EXPECT_EQ(kept.uploads, 0);
        for (const Drawn* d : {&filling, &kept}) {
            EXPECT_EQ(d->indices, ordinary.indices);
            EXPECT_EQ(d->vertices, ordinary.vertices);
        }
    };
    expectKeptAfterOneOrdinaryDraw("the first batch");

    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a renderer moved",
         [&] {
             renderers[1]->GetGameObject().GetTransform().SetPosition(Vector3f(10.f, 3.f, 0.f));
             entries[1] = Entry(renderers[1]);
         }},
        {"the mesh edited",
         [&] {
             const std::vector<Vector3f> moved(4, Vector3f(1.f, 2.f, 3.f));
             mesh->SetVertices(moved.data(), 4);
         }},
        {"another mesh",
         [&] {
             renderers[2]->SetSharedMesh(PPtr<Mesh>(other->GetInstanceID()));
             entries[2] = Entry(renderers[2]);
         }},
        {"another submesh", [&] { entries[0].subsetIndex = 1; }},
        {"normals wanted too",
         [&] {
             channels = Channels({{kShaderChannelVertex, kVertexCompVertex}, {kShaderChannelNormal, kVertexCompNormal}});
         }},
        {"one renderer fewer", [&] { entries.pop_back(); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        expectKeptAfterOneOrdinaryDraw(what);
    }
}

// Kept batches stay within their byte limit: filling more drops the least
// recently used, never the batch being filled, which then draws.
TEST_F(BatchTest, KeptBatchesStayWithinTheirBytesAndKeepTheOneBeingFilled) {
    KeptDynamicBatches& kept = scope.device.GetKeptDynamicBatches();
    const uint32_t vertexCount = 20000, stride = GetVertexStrideForChannelMask(kVertexPositionBit);
    const std::vector<uint8_t> vertices(size_t(vertexCount) * stride, 0);
    const std::vector<uint16_t> indices(30000, 0);
    int filled = 0;
    for (uintptr_t i = 1; i <= 40; ++i) {
        const void* owner = reinterpret_cast<const void*>(i * 64);
        KeptBatchPart part{owner, uint32_t(i), 0, Matrix4x4f()};
        part.matrix.SetIdentity();
        ASSERT_EQ(kept.Find(scope.device, owner, kVertexPositionBit, stride, &part, 1), nullptr);
        KeptDynamicBatches::Batch* batch = kept.Find(scope.device, owner, kVertexPositionBit, stride, &part, 1);
        ASSERT_NE(batch, nullptr);
        ASSERT_TRUE(kept.Fill(scope.device, *batch, vertices.data(), vertexCount, indices.data(), 30000));
        ++filled;
        EXPECT_LE(kept.GetBytes(), KeptDynamicBatches::kMaxBytes);
        scope.device.ClearDraws();
        kept.Draw(scope.device, *batch, kPositions, 0);
        ASSERT_EQ(Draws(), std::vector<std::string>{"DrawVBO:30000"});
    }
    EXPECT_LT(kept.GetCount(), size_t(filled));
}

// A batch is looked for first where it came last time, after the batch
// before it. Whatever order the batches come in, each (first renderer,
// channels) finds its own, and parts changed on the way are still seen.
TEST_F(BatchTest, KeptBatchesAreFoundByTheirRendererAndChannelsInAnyOrder) {
    KeptDynamicBatches& kept = scope.device.GetKeptDynamicBatches();
    const uint32_t withNormals = kVertexPositionBit | kVertexNormalBit;
    struct Key {
        uintptr_t owner;
        uint32_t mask;
        uint32_t version = 1;
    };
    Key keys[] = {{64, kVertexPositionBit}, {128, kVertexPositionBit}, {128, withNormals}, {192, kVertexPositionBit}};
    const std::vector<uint8_t> vertices(64 * 24, 0);
    const std::vector<uint16_t> indices(3, 0);
    // Finds key k; a new or changed one is remembered, then found and
    // filled with 3 + k vertices. True when it drew from what it kept.
    const auto find = [&](size_t k) {
        const Key& key = keys[k];
        const void* owner = reinterpret_cast<const void*>(key.owner);
        const uint32_t stride = GetVertexStrideForChannelMask(key.mask);
        KeptBatchPart part{owner, key.version, 0, Matrix4x4f()};
        part.matrix.SetIdentity();
        KeptDynamicBatches::Batch* batch = kept.Find(scope.device, owner, key.mask, stride, &part, 1);
        const bool wasKept = batch != nullptr;
        if (!batch) {
            batch = kept.Find(scope.device, owner, key.mask, stride, &part, 1);
            if (!batch || !kept.Fill(scope.device, *batch, vertices.data(), uint32_t(3 + k), indices.data(), 3))
                return false;
        }
        EXPECT_EQ(batch->channelMask, key.mask) << "key " << k;
        EXPECT_EQ(batch->vertexCount, 3 + k) << "key " << k;
        return wasKept;
    };
    for (size_t k = 0; k < 4; ++k) EXPECT_FALSE(find(k)) << "new key " << k;
    const std::vector<std::vector<size_t>> orders = {
        {0, 1, 2, 3}, {0, 1, 2, 3}, {0, 2, 1, 3}, {3, 2, 1, 0}, {0, 3}, {1, 1, 2, 2}, {0, 1, 2, 3}};
    for (const std::vector<size_t>& order : orders)
        for (size_t k : order) EXPECT_TRUE(find(k)) << "kept key " << k;
    // Changed parts where the batch is expected: remembered, then kept again.
    keys[1].version = 2;
    EXPECT_TRUE(find(0));
    EXPECT_FALSE(find(1));
    EXPECT_TRUE(find(2));
    for (size_t k : {0, 1, 2, 3}) EXPECT_TRUE(find(k)) << "kept again key " << k;
    kept.Release(scope.device);
    for (size_t k : {0, 1, 2, 3}) EXPECT_FALSE(find(k)) << "after the release key " << k;
}

// A destroyed renderer's kept batches go, buffers and all, and a renderer
// made later at its address starts with none; other renderers keep theirs.
TEST_F(BatchTest, KeptBatchesGoWithTheirFirstRenderer) {
    KeptDynamicBatches& kept = scope.device.GetKeptDynamicBatches();
    Mesh* mesh = Keep(NewMesh(4, {{6}}));
    std::vector<BatchInstance> entries;
    for (float x : {0.f, 10.f, 20.f}) entries.push_back(Entry(NewMeshRenderer(mesh, x)));
    for (int frame = 0; frame < 3; ++frame) RenderMeshes(entries);
    ASSERT_EQ(Draws(), std::vector<std::string>{"DrawVBO:18"});
    ASSERT_EQ(kept.GetCount(), 1u);
    ASSERT_GT(kept.GetBytes(), 0u);

    DestroyHierarchy(objects.front());
    objects.erase(objects.begin());
    entries.erase(entries.begin());
    RenderMeshes(entries);
    EXPECT_EQ(Draws(), std::vector<std::string>{"DrawChunk:12"});
    EXPECT_EQ(kept.GetCount(), 1u) << "only the new first renderer's, not yet filled";
    EXPECT_EQ(kept.GetBytes(), 0u);

    // The same address again, with the very same parts.
    const std::vector<uint8_t> vertices(3 * 12, 0);
    const std::vector<uint16_t> indices(3, 0);
    const uint32_t stride = GetVertexStrideForChannelMask(kVertexPositionBit);
    const auto keptFor = [&](uintptr_t address) {
        const void* owner = reinterpret_cast<const void*>(address);
        KeptBatchPart part{owner, 1, 0, Matrix4x4f()};
        part.matrix.SetIdentity();
        return kept.Find(scope.device, owner, kVertexPositionBit, stride, &part, 1);
    };
    for (uintptr_t owner : {64u, 128u}) {
        ASSERT_EQ(keptFor(owner), nullptr);
        KeptDynamicBatches::Batch* batch = keptFor(owner);
        ASSERT_NE(batch, nullptr);
        ASSERT_TRUE(kept.Fill(scope.device, *batch, vertices.data(), 3, indices.data(), 3));
    }
    kept.Forget(reinterpret_cast<const void*>(64));
    KeptDynamicBatches::Batch* other = keptFor(128);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->filled);
    EXPECT_EQ(keptFor(64), nullptr) << "a new renderer at a gone one's address";
    EXPECT_EQ(kept.GetBytes(), other->bytes);
    EXPECT_NE(keptFor(64), nullptr);
    EXPECT_NE(keptFor(128), nullptr);
}

TEST_F(BatchTest, DynamicGroupsKeepWithinTheirIndexLimits) {
    struct Case {
        std::vector<uint32_t> indexCounts;
        std::vector<std::string> draws;
    };
    const Case cases[] = {
        {{15999, 15999}, {"DrawChunk:31998"}},
        {{15999, 16002}, {"DrawVBO:15999", "DrawVBO:16002"}},  // 32,001: the group stops
        {{32001, 3, 3}, {"DrawVBO:32001", "DrawChunk:6"}},     // too many to start a group
    };
    for (const Case& c : cases) {
        std::vector<BatchInstance> entries;
        for (uint32_t count : c.indexCounts) entries.push_back(Entry(NewMeshRenderer(Keep(NewMesh(3, {{count}})))));
        RenderMeshes(entries);
        EXPECT_EQ(Draws(), c.draws);
    }
}

TEST_F(BatchTest, StaticRunsShareOneIndexListAndSplitOnTopologyAndSize) {
    Mesh* combined = Keep(NewMesh(8, {{6}, {6}, {4, kPrimitiveTriangleStrip}}));
    std::vector<BatchInstance> entries;
    for (int subset : {0, 1, 2}) {
        MeshRenderer* renderer = NewMeshRenderer(combined);
        renderer->SetMaterialCount(1);
        renderer->SetSubsetIndex(0, subset);
        entries.push_back(Entry(renderer, subset));
    }
    ASSERT_NE(static_cast<MeshRenderer*>(entries[0].renderer)->GetStaticBatchIndex(), 0);
    RenderMeshes(entries);
    EXPECT_EQ(Draws(), (std::vector<std::string>{"DrawCustomIndexed:12", "DrawVBO:4"}));

    Mesh* large = Keep(NewMesh(3, {{30000}, {30000}}));
    entries.clear();
    for (int subset : {0, 1}) {
        MeshRenderer* renderer = NewMeshRenderer(large);
        renderer->SetMaterialCount(1);
        renderer->SetSubsetIndex(0, subset);
        entries.push_back(Entry(renderer, subset));
    }
    RenderMeshes(entries);
    EXPECT_EQ(Draws(), (std::vector<std::string>{"DrawVBO:30000", "DrawVBO:30000"}));
}

}  // namespace
