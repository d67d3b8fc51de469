#include <gtest/gtest.h>

#include <cstdarg>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Math/VertexChannels.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/UI/CanvasBatches.h"
#include "tests/Runtime/UI/UITestSupport.h"

namespace {

std::vector<std::string>& Logged() {
    static std::vector<std::string> logged;
    return logged;
}

int CaptureLog(int, const char* format, va_list args) {
    char text[512];
    vsnprintf(text, sizeof text, format, args);
    Logged().push_back(text);
    return 0;
}

// One element: a record in canvas space (identity matrix) with its quads.
struct Element {
    float x, y, w, h;
    int material;
    int quads = 1;
    int texture = 0;
};

class CanvasBatchTest : public uitest::UIFixture {
protected:
    void TearDown() override {
        UI::ClearCanvasBatches(batches);
        UIFixture::TearDown();
    }
    void Build(const std::vector<Element>& elements, float alpha = 1.f) {
        vertices.assign(elements.size(), {});
        records.assign(elements.size(), {});
        for (size_t i = 0; i < elements.size(); ++i) {
            const Element& e = elements[i];
            std::vector<UIVertex>& v = vertices[i];
            v.resize(size_t(e.quads) * 4);
            for (UIVertex& u : v) {
                u = UIVertex{};
                u.color = ColorRGBA32(255, 255, 255, 255);
            }
            const Vector3f corners[4] = {{e.x, e.y, 0}, {e.x, e.y + e.h, 0}, {e.x + e.w, e.y + e.h, 0}, {e.x + e.w, e.y, 0}};
            for (size_t k = 0; k < v.size(); ++k) v[k].position = corners[k % 4];
            UI::CanvasRenderRecord& r = records[i];
            r.matrix.SetIdentity();
            r.material = e.material;
            r.texture = e.texture;
            r.orderIndex = int(i);
            r.vertices = v.data();
            r.vertexCount = int(v.size());
            r.canvasRect = Rectf(e.x, e.y, e.w, e.h);
        }
        UI::BuildCanvasBatches(records.data(), int(records.size()), alpha, batches);
    }
    // The materials of every submesh, batch by batch.
    std::vector<std::vector<int>> Submeshes() {
        std::vector<std::vector<int>> out;
        for (auto& [index, batch] : batches) {
            std::vector<int> materials;
            if (batch.mesh)
                for (int k = 0; k < batch.mesh->GetSubMeshCount(); ++k) materials.push_back(batch.materials[size_t(k)]);
            out.push_back(materials);
        }
        return out;
    }
    std::vector<std::vector<UIVertex>> vertices;
    std::vector<UI::CanvasRenderRecord> records;
    UI::CanvasBatchMap batches;
};

TEST_F(CanvasBatchTest, GroupingCases) {
    struct Case {
        const char* name;
        std::vector<Element> elements;
        std::vector<std::vector<int>> submeshes;
        std::vector<int> depths;
    };
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"overlapping, one material and texture: one draw", {{0, 0, 10, 10, 1}, {5, 5, 10, 10, 1}}, {{1}}, {0, 0}},
        {"overlapping, two materials: the later one above", {{0, 0, 10, 10, 1}, {5, 5, 10, 10, 2}}, {{1, 2}}, {0, 1}},
        {"apart: A (1), B (2), C (1) make A with C, then B",
         {{0, 0, 10, 10, 1}, {20, 0, 10, 10, 2}, {40, 0, 10, 10, 1}},
         {{1, 2}},
         {0, 0, 0}},
        {"touching edges overlap", {{0, 0, 10, 10, 1}, {10, 0, 10, 10, 2}}, {{1, 2}}, {0, 1}},
        {"no material: drawn never, blocks nothing",
         {{0, 0, 10, 10, 0}, {0, 0, 10, 10, 2}, {0, 0, 10, 10, 1, 0}},
         {{2}, },
         {-1, 0, -1}},
        {"a first record that draws nothing, its rectangle NaN, hides no later overlap",
         {{kNaN, kNaN, kNaN, kNaN, 0}, {0, 0, 10, 10, 1}, {5, 5, 10, 10, 2}},
         {{1, 2}},
         {-1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Element> elements = c.elements;
        if (std::string(c.name).rfind("no material", 0) == 0) elements[2].quads = 0;  // material, no vertices
        Build(elements);
        EXPECT_EQ(Submeshes(), c.submeshes);
        std::vector<int32_t> depths(records.size());
        UI::ComputeElementDepths(records.data(), int(records.size()), depths.data());
        EXPECT_EQ(std::vector<int>(depths.begin(), depths.end()), c.depths);
        UI::ClearCanvasBatches(batches);
    }
}

TEST_F(CanvasBatchTest, AGroupAboveTheVertexLimitFailsOncePerRebuild) {
    Logged().clear();
    const LogOutputCallback previous = GetLogOutputCallback();
    SetLogOutputCallback(&CaptureLog);
    // 65,532 vertices and 3 more in a second record: 65,535 build.
    Build({{0, 0, 10, 10, 1, 16383}, {0, 0, 10, 10, 1, 1}});
    records[1].vertexCount = 3;
    Logged().clear();
    UI::BuildCanvasBatches(records.data(), 2, 1.f, batches);
    EXPECT_EQ(Submeshes()[0], std::vector<int>{1});
    EXPECT_EQ(batches[0].mesh->GetVertexCount(), 65535u);
    EXPECT_TRUE(Logged().empty());

    Build({{0, 0, 10, 10, 1, 16384}});
    Build({{0, 0, 10, 10, 1, 16384}});
    SetLogOutputCallback(previous);
    int errors = 0;
    for (const std::string& line : Logged())
        errors += line.find("Canvas element contains more than 65535 vertices. This is not supported") !=
                  std::string::npos;
    EXPECT_EQ(errors, 2);
    // The lone group lands in batch 1 and fails there; batch 0 has no groups.
    EXPECT_EQ(UI::CountBatchSubmeshes(batches), 0);
}

TEST_F(CanvasBatchTest, SplitsGroupsOverMeshesOfAtMost65535Vertices) {
    Build({{0, 0, 10, 10, 1, 10000}, {20, 0, 10, 10, 2, 7500}});
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].mesh->GetVertexCount(), 40000u);
    EXPECT_EQ(batches[1].mesh->GetVertexCount(), 30000u);
}

TEST_F(CanvasBatchTest, CanvasAlphaPacksToEightBitsAndZeroDrawsNothing) {
    Build({{0, 0, 10, 10, 1}}, 0.5f);
    const VertexData& data = batches[0].mesh->GetVertexData();
    uint32_t stride = 0;
    const auto* color = data.GetChannelBegin<ColorRGBA32>(kVertexChannelColor, stride);
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->a, 128);  // 128/255 times a full vertex alpha
    EXPECT_EQ(color->r, 255);

    // The canvas passes no records for an alpha of 0: empty batches.
    UI::BuildCanvasBatches(records.data(), 0, 0.f, batches);
    EXPECT_EQ(UI::CountBatchSubmeshes(batches), 0);
}

TEST_F(CanvasBatchTest, VerticesAreWrittenInCanvasSpaceAsQuads) {
    Build({{0, 0, 10, 10, 1}});
    records[0].matrix.SetTranslate(Vector3f(100, 50, 0));
    UI::BuildCanvasBatches(records.data(), 1, 1.f, batches);
    Mesh& mesh = *batches[0].mesh;
    std::vector<Vector3f> positions(mesh.GetVertexCount());
    mesh.GetVertices(positions.data());
    EXPECT_EQ(positions[2], Vector3f(110, 60, 0));
    std::vector<uint32_t> triangles;
    mesh.GetTriangles(0, triangles);
    EXPECT_EQ(triangles, (std::vector<uint32_t>{0, 1, 2, 2, 3, 0}));
    EXPECT_EQ(mesh.GetName(), std::string("BatchedMesh"));
}

// Each submesh's vertex range and box are what the mesh works out from the
// indices itself, whether the batch handed them over (whole quads) or left
// them to the mesh (a group with a vertex past its last quad).
TEST_F(CanvasBatchTest, SubmeshRangesAndBoundsAreTheIndicesOwn) {
    Build({{0, 0, 10, 10, 1, 2}, {30, 0, 10, 20, 2}, {60, 5, 10, 10, 3}});
    records[2].vertexCount = 3;  // three vertices: no whole quad of its own
    UI::BuildCanvasBatches(records.data(), int(records.size()), 1.f, batches);
    Mesh& mesh = *batches[0].mesh;
    ASSERT_EQ(mesh.GetSubMeshCount(), 3);
    for (int k = 0; k < mesh.GetSubMeshCount(); ++k) {
        SCOPED_TRACE(k);
        const SubMesh built = mesh.GetSubMesh(k);
        std::vector<uint32_t> indices;
        mesh.GetTriangles(k, indices);
        ASSERT_TRUE(mesh.SetIndices(indices.data(), uint32_t(indices.size()), k, kPrimitiveTriangles, 0));
        const SubMesh& own = mesh.GetSubMesh(k);
        EXPECT_EQ(built.firstVertex, own.firstVertex);
        EXPECT_EQ(built.vertexCount, own.vertexCount);
        EXPECT_EQ(built.localAABB.center, own.localAABB.center);
        EXPECT_EQ(built.localAABB.extent, own.localAABB.extent);
    }
    EXPECT_EQ(mesh.GetSubMesh(1).firstVertex, 8u);
    EXPECT_EQ(mesh.GetSubMesh(1).localAABB.extent, Vector3f(5, 10, 0));
}

}  // namespace
