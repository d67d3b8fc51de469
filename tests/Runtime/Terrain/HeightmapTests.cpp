// The heightmap: heights, normals, patch data, neighbours, patch vertices,
// the physics samples, and data that breaks the layout. No physics module
// answers here unless a test installs one.
#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "Runtime/Physics/PhysicsMeshes.h"
#include "Runtime/Player/Modules/IPhysics.h"
#include "Runtime/Terrain/Heightmap.h"
#include "tests/Runtime/Terrain/TerrainTestSupport.h"

namespace {

using terraintest::FillHeightmap;

// Runs the body with no physics module installed.
struct NoPhysics {
    NoPhysics() : previous(SetIPhysics(nullptr)) {}
    ~NoPhysics() { SetIPhysics(previous); }
    IPhysics* previous;
};

class HeightmapTest : public ::testing::Test {
protected:
    Heightmap heightmap{nullptr};
    NoPhysics noPhysics;
};

void ExpectNear(const Vector3f& a, const Vector3f& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(HeightmapTest, HeightsFollowTheSampleScaleAndTheCellDiagonal) {
    // Sample x * 1000 + z along a 33 x 33 grid, world height sample * 600 / 32766.
    FillHeightmap(heightmap, 1, Vector3f(1, 600, 1), [](int x, int z) { return x * 1000 + z; });
    const float unit = 600.0f / 32766.0f;
    struct Case {
        float u, v, height;
    };
    const Case cases[] = {
        {0, 0, 0},
        {1, 1, (32 * 1000 + 32) * unit},           // the last sample of both axes
        {1.5f, -2, 32 * 1000 * unit},              // clamped into the grid
        {1 / 32.0f, 0, 1000 * unit},               // one sample along x
        {0.5f / 32, 0.25f / 32, 0.5f * 1000 * unit + 0.25f * unit},  // tx > tz
        {0.25f / 32, 0.5f / 32, 0.25f * 1000 * unit + 0.5f * unit},  // tx <= tz
        {std::numeric_limits<float>::quiet_NaN(), 0, 0},             // NaN reads as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.u << ", " << c.v);
        EXPECT_NEAR(heightmap.GetInterpolatedHeight(c.u, c.v), c.height, 1e-3f);
    }
    EXPECT_FLOAT_EQ(heightmap.GetHeight(0, 1), unit);
    EXPECT_FLOAT_EQ(heightmap.GetHeight(-5, 99), 32 * unit);

    // The divisor is 32766: that sample is the full scale, half of it half.
    FillHeightmap(heightmap, 0, Vector3f(1, 600, 1), [](int x, int) { return x == 0 ? 32766 : 16383; });
    EXPECT_FLOAT_EQ(heightmap.GetHeight(0, 0), 600.0f);
    EXPECT_FLOAT_EQ(heightmap.GetHeight(1, 0), 300.0f);
}

TEST_F(HeightmapTest, AFlatMapHasUpNormalsAndNoErrorAtAnyLevel) {
    FillHeightmap(heightmap, 2, Vector3f(2, 100, 3), [](int, int) { return 1234; });
    for (int level = 0; level <= 2; ++level)
        for (int z = 0; z < (1 << (2 - level)); ++z)
            for (int x = 0; x < (1 << (2 - level)); ++x) {
                EXPECT_EQ(heightmap.ComputeMaximumHeightError(x, z, level), 0.0f);
                EXPECT_EQ(heightmap.GetMaximumHeightError(x, z, level), 0.0f);
            }
    ExpectNear(heightmap.CalculateSampleNormal(10, 20), Vector3f(0, 1, 0));
    ExpectNear(heightmap.GetInterpolatedNormal(0.3f, 0.7f), Vector3f(0, 1, 0));
}

TEST_F(HeightmapTest, ASlopeAlongXTiltsTheNormal) {
    // One world unit per sample along x at scale (1, 32766, 1).
    FillHeightmap(heightmap, 1, Vector3f(1, 32766, 1), [](int x, int) { return x; });
    ExpectNear(heightmap.CalculateSampleNormal(5, 5), Vector3f(-0.7071f, 0.7071f, 0));
    ExpectNear(heightmap.GetInterpolatedNormal(0.5f, 0.5f), Vector3f(-0.7071f, 0.7071f, 0));
    // A coarse patch over a slope is exact; a bump is not.
    EXPECT_NEAR(heightmap.ComputeMaximumHeightError(0, 0, 1), 0.0f, 1e-3f);
}

TEST_F(HeightmapTest, PatchIndicesRunFinestFirst) {
    FillHeightmap(heightmap, 2, Vector3f(1, 1, 1), [](int, int) { return 0; });
    EXPECT_EQ(heightmap.GetPatchCount(), 21);
    EXPECT_EQ(heightmap.GetPatchIndex(0, 0, 0), 0);
    EXPECT_EQ(heightmap.GetPatchIndex(3, 3, 0), 15);
    EXPECT_EQ(heightmap.GetPatchIndex(1, 0, 0), 1);
    EXPECT_EQ(heightmap.GetPatchIndex(0, 1, 0), 4);
    EXPECT_EQ(heightmap.GetPatchIndex(0, 0, 1), 16);
    EXPECT_EQ(heightmap.GetPatchIndex(1, 1, 1), 19);
    EXPECT_EQ(heightmap.GetPatchIndex(0, 0, 2), 20);
    EXPECT_EQ(HeightmapPatchCount(5), 1365);
}

TEST_F(HeightmapTest, PatchBoundsComeFromTheNormalisedMinMax) {
    FillHeightmap(heightmap, 1, Vector3f(2, 100, 3), [](int, int) { return 0; });
    heightmap.m_MinMaxPatchHeights[0] = 0.1f;
    heightmap.m_MinMaxPatchHeights[1] = 0.5f;
    const AABB bounds = heightmap.GetPatchBounds(0, 0, 0);
    ExpectNear(bounds.center, Vector3f(16, 30, 24));
    ExpectNear(bounds.extent, Vector3f(16, 20, 24));
}

TEST_F(HeightmapTest, ComputePatchMinMaxCountsOnlyTheGridSamples) {
    // A spike between the level-1 grid samples changes the error, not the bounds.
    FillHeightmap(heightmap, 1, Vector3f(1, 32766, 1), [](int x, int z) { return x == 1 && z == 1 ? 500 : 100; });
    const int coarse = heightmap.GetPatchIndex(0, 0, 1);
    EXPECT_FLOAT_EQ(heightmap.m_MinMaxPatchHeights[size_t(2 * coarse)], 100.0f / 32766.0f);
    EXPECT_FLOAT_EQ(heightmap.m_MinMaxPatchHeights[size_t(2 * coarse + 1)], 100.0f / 32766.0f);
    EXPECT_NEAR(heightmap.GetMaximumHeightError(0, 0, 1), 400.0f, 1e-2f);
    EXPECT_FLOAT_EQ(heightmap.m_MinMaxPatchHeights[1], 500.0f / 32766.0f);
}

TEST_F(HeightmapTest, RecomputeInvalidPatchesTouchesExactlyTheInfinitePatches) {
    FillHeightmap(heightmap, 1, Vector3f(1, 32766, 1), [](int x, int z) { return (x * 7 + z * 3) % 50; });
    const std::vector<float> errors = heightmap.m_PrecomputedError;
    std::vector<int> recomputed{99};
    heightmap.RecomputeInvalidPatches(recomputed);
    EXPECT_TRUE(recomputed.empty());
    EXPECT_EQ(heightmap.m_PrecomputedError, errors);

    const float inf = std::numeric_limits<float>::infinity();
    heightmap.m_PrecomputedError[2] = inf;
    heightmap.m_PrecomputedError[4] = inf;
    heightmap.m_MinMaxPatchHeights[8] = heightmap.m_MinMaxPatchHeights[9] = -1;
    heightmap.m_MinMaxPatchHeights[0] = -1;
    heightmap.RecomputeInvalidPatches(recomputed);
    EXPECT_EQ(recomputed, (std::vector<int>{2, 4}));
    EXPECT_EQ(heightmap.m_PrecomputedError, errors);
    EXPECT_NE(heightmap.m_MinMaxPatchHeights[8], -1.0f);
    EXPECT_EQ(heightmap.m_MinMaxPatchHeights[0], -1.0f);
}

TEST_F(HeightmapTest, NeighboursAreReadAcrossTheBorderAndMissingOnesClamp) {
    FillHeightmap(heightmap, 1, Vector3f(1, 32766, 1), [](int, int) { return 5; });
    Heightmap left{nullptr}, front{nullptr};
    FillHeightmap(left, 1, Vector3f(1, 32766, 1), [](int x, int z) { return x * 100 + z; });
    FillHeightmap(front, 1, Vector3f(1, 32766, 1), [](int x, int z) { return 7000 + x * 100 + z; });
    HeightmapNeighbors around;
    around.heightmaps[HeightmapNeighbors::kNegativeX] = &left;
    around.heightmaps[HeightmapNeighbors::kPositiveZ] = &front;
    EXPECT_FLOAT_EQ(heightmap.GetHeightAcrossNeighbors(-1, 7, &around), 31 * 100 + 7);
    EXPECT_FLOAT_EQ(heightmap.GetHeightAcrossNeighbors(3, 33, &around), 7000 + 3 * 100 + 1);
    // No +x neighbour: the own edge.
    EXPECT_FLOAT_EQ(heightmap.GetHeightAcrossNeighbors(40, 7, &around), 5);
    EXPECT_FLOAT_EQ(heightmap.GetHeightAcrossNeighbors(-1, 7, nullptr), 5);
}

TEST_F(HeightmapTest, PatchVerticesRunRowAfterRow) {
    FillHeightmap(heightmap, 1, Vector3f(2, 32766, 3), [](int x, int z) { return x * 10 + z; });
    std::vector<Vector3f> positions(289), normals(289);
    std::vector<Vector2f> uvs(289);
    heightmap.FillPatchVertices(positions.data(), 12, normals.data(), 12, uvs.data(), 8, 1, 0, 0, nullptr);
    // Vertex (i, j) of patch (1, 0) at level 0 is sample (16 + i, j).
    ExpectNear(positions[0], Vector3f(32, 160, 0));
    ExpectNear(positions[1], Vector3f(32, 161, 3));
    ExpectNear(positions[17], Vector3f(34, 170, 0));
    ExpectNear(positions[288], Vector3f(64, 32 * 10 + 16, 48));
    EXPECT_NEAR(uvs[0].x, 0.5f, 1e-6f);
    EXPECT_NEAR(uvs[288].x, 1.0f, 1e-6f);
    EXPECT_NEAR(uvs[288].y, 0.5f, 1e-6f);
    ExpectNear(normals[20], heightmap.CalculateSampleNormal(17, 3));

    // At level 1 the vertices take every second sample.
    heightmap.FillPatchVertices(positions.data(), 12, normals.data(), 12, uvs.data(), 8, 0, 0, 1, nullptr);
    ExpectNear(positions[18], Vector3f(4, 22, 6));
    EXPECT_NEAR(uvs[288].x, 1.0f, 1e-6f);
}

class CapturingVBO : public RecordingVBO {
public:
    using RecordingVBO::RecordingVBO;
    void UpdateVertexData(const VertexUploadData& data) override {
        dataSize = data.m_DataSize;
        RecordingVBO::UpdateVertexData(data);
    }
    uint32_t dataSize = 0;
};

TEST_F(HeightmapTest, PatchUploadsInterleaveTheVerticesAndStripTheIndices) {
    FillHeightmap(heightmap, 1, Vector3f(1, 32766, 1), [](int x, int z) { return x + z; });
    GfxDeviceRecorder device;
    CapturingVBO vbo(device);
    TerrainPatchDrawRecord record;
    heightmap.UpdatePatchMesh(vbo, record, 0, 1, 0, nullptr);
    EXPECT_EQ(vbo.GetVertexCount(), 289u);
    EXPECT_EQ(record.vertexCount, 289u);
    EXPECT_EQ(vbo.GetStream(0).stride, 32u);
    EXPECT_EQ(vbo.dataSize, (32u * 289u + 15u) & ~15u);
    EXPECT_EQ(vbo.GetChannel(kVertexChannelTexCoord1).offset, vbo.GetChannel(kVertexChannelTexCoord0).offset);
    uint32_t stride = 0;
    const auto* position = reinterpret_cast<const Vector3f*>(vbo.GetChannelPointer(kVertexChannelPosition, stride));
    ASSERT_NE(position, nullptr);
    ExpectNear(*position, Vector3f(0, 16, 16));
    ExpectNear(record.bounds.center, heightmap.GetPatchBounds(0, 1, 0).center);

    const uint16_t strip[] = {0, 17, 1, 18, 2};
    heightmap.UpdatePatchIndices(vbo, record, strip, 5);
    EXPECT_EQ(vbo.GetIndices(), (std::vector<uint16_t>{0, 17, 1, 18, 2}));
    EXPECT_EQ(record.indexCount, 5u);
    EXPECT_EQ(record.topology, 1);
}

TEST_F(HeightmapTest, HeightFieldSamplesPackTheHeightWithBit23) {
    FillHeightmap(heightmap, 0, Vector3f(1, 1, 1), [](int x, int z) { return x == 2 && z == 3 ? -2 : x * 17 + z; });
    HeightFieldDescription description;
    std::vector<uint32_t> samples;
    heightmap.BuildNxHeightFieldDesc(description, samples);
    EXPECT_EQ(description.nbRows, 17u);
    EXPECT_EQ(description.nbColumns, 17u);
    EXPECT_EQ(description.format, 1);
    EXPECT_EQ(description.sampleStride, 4u);
    EXPECT_EQ(description.convexEdgeThreshold, 4.0f);
    EXPECT_EQ(description.thickness, 0.0f);
    ASSERT_EQ(samples.size(), 289u);
    EXPECT_EQ(description.samples, samples.data());
    EXPECT_EQ(samples[1 * 17 + 4], (1u << 23) | uint32_t(17 + 4));
    EXPECT_EQ(samples[2 * 17 + 3], (1u << 23) | 0xFFFEu);
    for (uint32_t s : samples) EXPECT_EQ(s & 0x7F7F0000u, 0u);
    // Without a physics module there is no field.
    EXPECT_EQ(heightmap.GetNxHeightField(), nullptr);
}

TEST_F(HeightmapTest, DataThatBreaksTheLayoutIsReportedAndActsEmpty) {
    struct Case {
        const char* what;
        int width, height, levels;
        size_t heights, errors, minMax;
        bool usable;
    };
    const Case cases[] = {
        {"sound", 33, 33, 1, 33 * 33, 5, 10, true},
        {"side not 16 * 2^L + 1", 32, 32, 1, 32 * 32, 5, 10, false},
        {"not square", 33, 17, 1, 33 * 17, 5, 10, false},
        {"too many levels", 16 * 256 + 1, 16 * 256 + 1, 8, 0, 0, 0, false},
        {"short heights", 33, 33, 1, 100, 5, 10, false},
        {"short errors", 33, 33, 1, 33 * 33, 4, 10, false},
        {"short bounds", 33, 33, 1, 33 * 33, 5, 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Heightmap h{nullptr};
        h.m_Width = c.width, h.m_Height = c.height, h.m_Levels = c.levels;
        h.m_Heights.assign(c.heights, 300);
        h.m_PrecomputedError.assign(c.errors, 0);
        h.m_MinMaxPatchHeights.assign(c.minMax, 0);
        DeviceLogCapture log;
        EXPECT_EQ(h.ValidateAfterLoad(), c.usable);
        EXPECT_EQ(log.GetEntries().size(), c.usable ? 0u : 1u);
        if (c.usable) continue;
        EXPECT_EQ(h.GetHeight(3, 3), 0.0f);
        EXPECT_EQ(h.GetInterpolatedHeight(0.5f, 0.5f), 0.0f);
        ExpectNear(h.GetInterpolatedNormal(0.5f, 0.5f), Vector3f(0, 1, 0));
        EXPECT_EQ(h.ComputeMaximumHeightError(0, 0, 1), 0.0f);
        std::vector<int> recomputed;
        h.RecomputeInvalidPatches(recomputed);
        EXPECT_TRUE(recomputed.empty());
    }
    // An empty grid is no fault: silent, heights 0.
    Heightmap empty{nullptr};
    DeviceLogCapture log;
    EXPECT_FALSE(empty.ValidateAfterLoad());
    EXPECT_TRUE(log.GetEntries().empty());
    EXPECT_EQ(empty.GetHeight(0, 0), 0.0f);
    ExpectNear(empty.CalculateSampleNormal(0, 0), Vector3f(0, 1, 0));
}

}  // namespace
