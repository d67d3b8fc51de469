// The detail database: seeded per-cell placement, the per-mode geometry,
// the vertex budget, the checks on stored patches, template geometry from
// textures and meshes, and the atlas (main thread and preloaded).
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "Runtime/Core/Math/VertexChannels.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshFilter.h"
#include "Runtime/Graphics/MeshObject.h"
#include "Runtime/Graphics/MeshRenderer.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/Particles/WindZone.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/Details/PatchKernels.h"
#include "tests/Runtime/Core/Logging/LogCapture.h"
#include "tests/Runtime/Terrain/TerrainTestSupport.h"

namespace {

using logtest::LogCapture;
using terraintest::FillHeightmap;

constexpr int kDither[64] = {1,  49, 13, 61, 4,  52, 16, 64, 33, 17, 45, 29, 36, 20, 48, 32, 9,  57, 5,  53, 12, 60,
                             8,  56, 41, 25, 37, 21, 44, 28, 40, 24, 3,  51, 15, 63, 2,  50, 14, 62, 35, 19, 47, 31,
                             34, 18, 46, 30, 11, 59, 7,  55, 10, 58, 6,  54, 43, 27, 39, 23, 42, 26, 38, 22};

template <class T>
std::vector<T> ChannelOf(const Mesh& mesh, int channel) {
    const VertexData& data = mesh.GetVertexData();
    uint32_t stride = 0;
    const uint8_t* begin = data.GetChannelBegin<uint8_t>(channel, stride);
    std::vector<T> out(mesh.GetVertexCount());
    for (size_t i = 0; begin && i < out.size(); ++i) std::memcpy(&out[i], begin + i * stride, sizeof(T));
    return out;
}

class DetailDatabaseTest : public terraintest::TerrainFixture {
protected:
    void TearDown() override {
        for (Object* object : m_Owned) DestroySingleObject(object);
        TerrainFixture::TearDown();
    }
    // A flat terrain 32 x 32 of two by two patches of S x S cells.
    TerrainData* Data(int samples = 8) {
        TerrainData* data = MakeData();
        FillHeightmap(data->GetHeightmap(), 1, Vector3f(1, 10, 1), [](int, int) { return 0; });
        DetailDatabase& details = data->GetDetailDatabase();
        details.m_PatchCount = 2;
        details.m_PatchSamples = samples;
        details.m_Patches.resize(4);
        return data;
    }
    Texture2D* Texture(int side = 4) {
        auto* texture = static_cast<Texture2D*>(Object::CreateByClassID(kClassTexture2D));
        texture->Reset();
        texture->InitTexture(side, side, kTexFormatRGBA32, 0, 1);
        m_Owned.push_back(texture);
        return texture;
    }
    DetailPrototype Grass(int mode = kDetailGrass) {
        DetailPrototype prototype;
        prototype.prototypeTexture = PPtr<Texture2D>(Texture());
        prototype.renderMode = mode;
        return prototype;
    }
    // A game object with a mesh renderer of `materials` materials and a mesh
    // of the positions (uvs zero, one fan of triangles, no normals).
    Orvan::GameObject* MeshPrototype(const std::vector<Vector3f>& positions, int materials = 1) {
        Orvan::GameObject* go = Make("Stone", {"MeshFilter", "MeshRenderer"}, Vector3f(0, 0, 0));
        Mesh* mesh = CreateMeshObject(kAfterLoadCreatedFromCode, kMemGeometry);
        m_Owned.push_back(mesh);
        mesh->SetVertices(positions.data(), uint32_t(positions.size()));
        const std::vector<Vector2f> uvs(positions.size(), Vector2f(0, 0));
        mesh->SetUv(0, uvs.data(), uint32_t(uvs.size()));
        std::vector<uint32_t> triangles;
        for (uint32_t i = 1; i + 1 < positions.size(); ++i) triangles.insert(triangles.end(), {0, i, i + 1});
        mesh->SetTrianglesFromScript(triangles.data(), uint32_t(triangles.size()), 0, kPrimitiveTriangles);
        Get<MeshFilter>(go)->SetSharedMesh(PPtr<Mesh>(mesh));
        auto* renderer = Get<MeshRenderer>(go);
        renderer->SetMaterialCount(materials);
        for (int k = 0; k < materials; ++k) {
            Material* material = Material::CreateEmpty();
            m_Owned.push_back(material);
            renderer->SetMaterialAt(PPtr<Material>(material), k);
        }
        return go;
    }
    // Patch (x, z) with one layer of the counts (cells row-major by z).
    static void Fill(DetailDatabase& details, int x, int z, const std::vector<std::vector<uint8_t>>& layers) {
        DetailPatch& patch = details.m_Patches[size_t(x + z * details.m_PatchCount)];
        patch.layerIndices.bytes.clear();
        patch.numberOfObjects.bytes.clear();
        for (size_t e = 0; e < layers.size(); ++e) {
            patch.layerIndices.bytes.push_back(uint8_t(e));
            patch.numberOfObjects.bytes.insert(patch.numberOfObjects.bytes.end(), layers[e].begin(), layers[e].end());
        }
    }
    Mesh* Create(DetailDatabase& details, int x, int z, int mode, float density = 1) {
        Mesh* mesh = details.CreatePatchMesh(x, z, mode, Vector3f(32, 10, 32), density);
        if (mesh) m_Owned.push_back(mesh);
        return mesh;
    }

    std::vector<Object*> m_Owned;
};

TEST_F(DetailDatabaseTest, OneObjectPerCellKeepsOneAtFullDensityAndTheUpperHalfOfTheDitherAtHalf) {
    TerrainData* data = Data();
    DetailDatabase& details = data->GetDetailDatabase();
    details.m_DetailPrototypes = {Grass()};
    details.BuildTextureAtlas();
    Fill(details, 1, 0, {std::vector<uint8_t>(64, 1)});

    Mesh* full = Create(details, 1, 0, kDetailGrass, 1);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->GetVertexCount(), 64u * 4u);
    EXPECT_EQ(full->GetTotalIndexCount(), 64u * 6u);

    Mesh* half = Create(details, 1, 0, kDetailGrass, 0.5f);
    ASSERT_NE(half, nullptr);
    // The second uv is the instance's terrain point: it names its cell.
    std::set<int> cells;
    for (const Vector2f& uv : ChannelOf<Vector2f>(*half, kVertexChannelTexCoord1))
        cells.insert(int((uv.x - 0.5f) * 16) + 8 * int(uv.y * 16));
    std::set<int> expected;
    for (int cz = 0; cz < 8; ++cz)
        for (int cx = 0; cx < 8; ++cx)
            if (kDither[cx * 8 + cz] > 32) expected.insert(cx + 8 * cz);
    EXPECT_EQ(cells, expected);
    EXPECT_EQ(half->GetVertexCount(), 32u * 4u);
}

TEST_F(DetailDatabaseTest, APatchIsTheSameBuiltTwiceOrAfterOthers) {
    TerrainData* data = Data();
    DetailDatabase& details = data->GetDetailDatabase();
    details.m_DetailPrototypes = {Grass(), Grass(kDetailGrassBillboard)};
    details.BuildTextureAtlas();
    std::vector<uint8_t> counts(64);
    for (size_t i = 0; i < counts.size(); ++i) counts[i] = uint8_t(i % 5);
    for (int p = 0; p < 4; ++p) Fill(details, p % 2, p / 2, {counts, counts});

    for (int mode : {kDetailGrass, kDetailGrassBillboard}) {
        Mesh* first = Create(details, 1, 1, mode);
        Create(details, 0, 0, mode);
        Create(details, 1, 0, mode);
        Mesh* again = Create(details, 1, 1, mode);
        ASSERT_NE(first, nullptr);
        ASSERT_EQ(first->GetVertexData().GetDataSize(), again->GetVertexData().GetDataSize());
        EXPECT_EQ(std::memcmp(first->GetVertexData().GetDataPtr(), again->GetVertexData().GetDataPtr(),
                              first->GetVertexData().GetDataSize()),
                  0);
        EXPECT_EQ(first->GetIndexBuffer(), again->GetIndexBuffer());
    }
}

TEST_F(DetailDatabaseTest, AModeGetsAMeshOnlyFromItsOwnLayersAndNothingAtDensityZero) {
    TerrainData* data = Data();
    DetailDatabase& details = data->GetDetailDatabase();
    details.m_DetailPrototypes = {Grass(kDetailVertexLit)};
    details.BuildTextureAtlas();
    Fill(details, 0, 0, {std::vector<uint8_t>(64, 3)});
    EXPECT_EQ(Create(details, 0, 0, kDetailGrassBillboard), nullptr);
    EXPECT_EQ(Create(details, 0, 0, kDetailGrass), nullptr);
    EXPECT_NE(Create(details, 0, 0, kDetailVertexLit), nullptr);
    // The dither term alone never reaches one instance.
    EXPECT_EQ(Create(details, 0, 0, kDetailVertexLit, 0), nullptr);
}

TEST_F(DetailDatabaseTest, GrassBillboardsCarryTheirCornersAndWidenTheBounds) {
    DetailPrototype grass = Grass(kDetailGrassBillboard);
    float a = 0, b = 0;
    GrassBillboardSize(grass, 0.5f, a, b);
    EXPECT_FLOAT_EQ(a, 0.75f);
    EXPECT_FLOAT_EQ(b, 1.5f);

    TerrainData* data = Data();
    DetailDatabase& details = data->GetDetailDatabase();
    grass.noiseSpread = 0;  // noise 0 everywhere: health 0.69 / 1.483
    details.m_DetailPrototypes = {grass};
    details.BuildTextureAtlas();
    std::vector<uint8_t> counts(64, 0);
    counts[9] = 1;
    Fill(details, 0, 0, {counts});
    Mesh* mesh = Create(details, 0, 0, kDetailGrassBillboard);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->GetVertexCount(), 4u);
    GrassBillboardSize(grass, 0.69f / 1.483f, a, b);
    const std::vector<Vector4f> corners = ChannelOf<Vector4f>(*mesh, kVertexChannelTangent);
    const float expected[4][2] = {{-a, 0}, {-a, b}, {a, b}, {a, 0}};
    for (int j = 0; j < 4; ++j) {
        EXPECT_FLOAT_EQ(corners[size_t(j)].x, expected[j][0]);
        EXPECT_FLOAT_EQ(corners[size_t(j)].y, expected[j][1]);
    }
    // All four corners stand at the root; the shader moves them out.
    const Vector3f root = ChannelOf<Vector3f>(*mesh, kVertexChannelPosition)[0];
    const AABB bounds = mesh->GetBounds();
    const float grow = std::max(a, b);
    EXPECT_NEAR(bounds.GetMin().x, root.x - grow, 1e-5f);
    EXPECT_NEAR(bounds.GetMax().z, root.z + grow, 1e-5f);
    EXPECT_NEAR(bounds.GetMin().y, root.y, 1e-5f);
    EXPECT_NEAR(bounds.GetMax().y, root.y + b, 1e-5f);
}

// The turn's sine and cosine stay within two units in the last place of the
// exact values over the half angles the draws give (pi times a fraction of
// 2^23), the ends included, also for a count that is not a multiple of four.
TEST(DetailTurn, SinesAndCosinesAreWithinTwoUnitsInTheLastPlace) {
    std::vector<float> angles;
    for (uint32_t r = 0; r < (1u << 23); r += 61) angles.push_back(3.14159265358979f * (float(r) / 8388608.0f));
    angles.push_back(3.14159265358979f * (float(0x7FFFFF) / 8388608.0f));
    angles.push_back(3.14159265358979f);
    std::vector<float> sines(angles.size()), cosines(angles.size());
    ASSERT_NE(angles.size() % 4, 0u);
    detailpatch::TurnSinesAndCosines(angles.data(), sines.data(), cosines.data(), int(angles.size()));
    auto units = [](float value, double exact) {
        const float rounded = float(exact);
        const double unit = double(std::nextafter(std::fabs(rounded), INFINITY)) - double(std::fabs(rounded));
        return std::fabs(double(value) - exact) / unit;
    };
    int wrong = 0;
    for (size_t i = 0; i < angles.size(); ++i) {
        const double a = double(angles[i]);
        if ((units(sines[i], std::sin(a)) > 2 || units(cosines[i], std::cos(a)) > 2) && wrong++ < 3)
            ADD_FAILURE() << "angle " << angles[i] << ": " << sines[i] << ", " << cosines[i];
    }
    EXPECT_EQ(wrong, 0);
}

// Each billboard stands at its terrain point on the heightmap's interpolated
// height with its interpolated normal, and its corners carry the size of the
// health the engine's noise gives there: exactly, on a bumpy terrain, in the
// first and the last patch (whose samples clamp at the border), with noise
// coordinates small, past 2^23 and past the range of an int.
TEST_F(DetailDatabaseTest, BillboardsStandOnTheTerrainWithTheHealthOfTheNoise) {
    struct Case {
        int x, z;
        float noiseSpread;
        Vector3f size;
    };
    const Case cases[] = {
        {0, 0, 10, Vector3f(32, 10, 32)},
        {1, 1, 10, Vector3f(32, 10, 32)},
        {1, 0, 0.37f, Vector3f(-20, 10, 70)},
        {0, 1, 4.0e6f, Vector3f(32, 10, 32)},
        {1, 1, 2.0e8f, Vector3f(32, 10, 32)},
    };
    // Levels 3 give a patch so many samples that their normals are computed
    // as they are first needed rather than all up front.
    for (int levels : {1, 3}) {
        TerrainData* data = Data();
        const Heightmap& heightmap = data->GetHeightmap();
        FillHeightmap(data->GetHeightmap(), levels, Vector3f(1.5f, 10, 0.75f), [](int x, int z) {
            return int(16000 + 9000 * std::sin(float(x) * 0.7f) * std::cos(float(z) * 0.45f)) +
                   (x * 37 + z * 101) % 900;
        });
        DetailDatabase& details = data->GetDetailDatabase();
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "levels " << levels << " patch " << c.x << ", " << c.z << " spread "
                                            << c.noiseSpread);
            DetailPrototype grass = Grass(kDetailGrassBillboard);
            grass.noiseSpread = c.noiseSpread;
            details.m_DetailPrototypes = {grass};
            details.BuildTextureAtlas();
            Fill(details, c.x, c.z, {std::vector<uint8_t>(64, 6)});
            Mesh* mesh = details.CreatePatchMesh(c.x, c.z, kDetailGrassBillboard, c.size, 1);
            ASSERT_NE(mesh, nullptr);
            m_Owned.push_back(mesh);
            ASSERT_EQ(mesh->GetVertexCount(), 64u * 6u * 4u);
            const std::vector<Vector3f> positions = ChannelOf<Vector3f>(*mesh, kVertexChannelPosition);
            const std::vector<Vector3f> normals = ChannelOf<Vector3f>(*mesh, kVertexChannelNormal);
            const std::vector<Vector2f> points = ChannelOf<Vector2f>(*mesh, kVertexChannelTexCoord1);
            const std::vector<Vector4f> corners = ChannelOf<Vector4f>(*mesh, kVertexChannelTangent);
            int wrong = 0;
            for (size_t i = 0; i < positions.size(); i += 4) {
                const float u = points[i].x, v = points[i].y;
                const Vector3f root(u * c.size.x, heightmap.GetInterpolatedHeight(u, v), v * c.size.z);
                const float health =
                    (PerlinNoise2D(c.noiseSpread * u * c.size.x, c.noiseSpread * v * c.size.z) + 0.69f) / 1.483f;
                float a = 0, b = 0;
                GrassBillboardSize(grass, health, a, b);
                const bool same = positions[i] == root && normals[i] == heightmap.GetInterpolatedNormal(u, v) &&
                                  corners[i + 2].x == a && corners[i + 2].y == b;
                if (!same && wrong++ < 3)
                    ADD_FAILURE() << "instance " << i / 4 << " at (" << u << ", " << v << ")";
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

// Each grass quad stands upright at its terrain point: its foot on the
// interpolated height, its top one height above, its foot as wide as its
// health makes it and centred on the point, turned about the vertical only,
// with the terrain's normal on every corner.
TEST_F(DetailDatabaseTest, GrassQuadsStandUprightAtTheirTerrainPoint) {
    TerrainData* data = Data();
    const Heightmap& heightmap = data->GetHeightmap();
    FillHeightmap(data->GetHeightmap(), 1, Vector3f(1, 10, 1),
                  [](int x, int z) { return 12000 + 500 * ((x * 7 + z * 3) % 11); });
    DetailDatabase& details = data->GetDetailDatabase();
    DetailPrototype grass = Grass(kDetailGrass);
    grass.minWidth = 0.5f, grass.maxWidth = 1.5f, grass.minHeight = 1, grass.maxHeight = 3;
    details.m_DetailPrototypes = {grass};
    details.BuildTextureAtlas();
    Fill(details, 1, 1, {std::vector<uint8_t>(64, 5)});
    const Vector3f size(32, 10, 32);
    Mesh* mesh = Create(details, 1, 1, kDetailGrass);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->GetVertexCount(), 64u * 5u * 4u);
    const std::vector<Vector3f> p = ChannelOf<Vector3f>(*mesh, kVertexChannelPosition);
    const std::vector<Vector3f> normals = ChannelOf<Vector3f>(*mesh, kVertexChannelNormal);
    const std::vector<Vector2f> points = ChannelOf<Vector2f>(*mesh, kVertexChannelTexCoord1);
    int wrong = 0;
    for (size_t i = 0; i < p.size(); i += 4) {
        const float u = points[i].x, v = points[i].y;
        const float health = (PerlinNoise2D(grass.noiseSpread * u * size.x, grass.noiseSpread * v * size.z) + 0.69f) /
                             1.483f;
        const float width = grass.minWidth * (1 - health) + grass.maxWidth * health;
        const float height = grass.minHeight * (1 - health) + grass.maxHeight * health;
        const float ground = heightmap.GetInterpolatedHeight(u, v);
        const Vector3f foot = (p[i] + p[i + 3]) * 0.5f, across = p[i + 3] - p[i];
        const Vector3f normal = heightmap.GetInterpolatedNormal(u, v);
        bool same = std::fabs(foot.x - u * size.x) < 1e-4f && std::fabs(foot.z - v * size.z) < 1e-4f &&
                    std::fabs(std::sqrt(across.x * across.x + across.z * across.z) - width) < 1e-4f;
        for (int j = 0; j < 4; ++j) {
            const float rise = j == 1 || j == 2 ? height : 0.0f;
            same = same && std::fabs(p[i + size_t(j)].y - (ground + rise)) < 1e-4f && normals[i + size_t(j)] == normal;
        }
        // The top edge is the foot edge raised.
        same = same && std::fabs(p[i + 1].x - p[i].x) < 1e-4f && std::fabs(p[i + 2].z - p[i + 3].z) < 1e-4f;
        if (!same && wrong++ < 3) ADD_FAILURE() << "instance " << i / 4 << " at (" << u << ", " << v << ")";
    }
    EXPECT_EQ(wrong, 0);
    // The first instance of the first cell from the cell's own draws: the
    // point from the first two, the turn by 2 pi times the third.
    XorShift128 random(uint32_t((1 * 2 + 1) * 1013));
    const float r1 = float(random.Next() & 0x7FFFFF) / 8388608.0f, r2 = float(random.Next() & 0x7FFFFF) / 8388608.0f;
    const float r3 = float(random.Next() & 0x7FFFFF) / 8388608.0f;
    EXPECT_FLOAT_EQ(points[0].x, 0.5f + r1 / 16);
    EXPECT_FLOAT_EQ(points[0].y, 0.5f + r2 / 16);
    const Vector3f across = p[3] - p[0];
    const float length = std::sqrt(across.x * across.x + across.z * across.z);
    EXPECT_NEAR(across.x / length, std::cos(2 * 3.14159265f * r3), 1e-4f);
    EXPECT_NEAR(across.z / length, -std::sin(2 * 3.14159265f * r3), 1e-4f);
}

// Every instance, cell by cell in row order and in draw order within its
// cell, stands at the point of its own cell's first two draws after the
// cell's seed, with cells of different counts side by side and empty ones
// between them.
TEST_F(DetailDatabaseTest, EveryInstanceStandsWhereItsCellsDrawsPutIt) {
    TerrainData* data = Data();
    DetailDatabase& details = data->GetDetailDatabase();
    details.m_DetailPrototypes = {Grass(), Grass()};
    details.BuildTextureAtlas();
    std::vector<uint8_t> first(64), second(64);
    for (size_t i = 0; i < 64; ++i) {
        first[i] = uint8_t((i * 5) % 7);
        second[i] = uint8_t(i % 3 == 0 ? 0 : 2 + i % 4);
    }
    Fill(details, 0, 1, {first, second});
    Mesh* mesh = Create(details, 0, 1, kDetailGrass);
    ASSERT_NE(mesh, nullptr);
    std::vector<Vector2f> expected;
    for (int e = 0; e < 2; ++e)
        for (int c = 0; c < 64; ++c) {
            const int count = (e == 0 ? first : second)[size_t(c)];
            XorShift128 random(uint32_t((0 * 2 + 1) * 1013 + e * 64 + c));
            for (int k = 0; k < count; ++k) {
                const float r1 = float(random.Next() & 0x7FFFFF) / 8388608.0f;
                const float r2 = float(random.Next() & 0x7FFFFF) / 8388608.0f;
                random.Next();
                expected.emplace_back(float(c % 8) / 16 + r1 / 16, 0.5f + float(c / 8) / 16 + r2 / 16);
            }
        }
    const std::vector<Vector2f> points = ChannelOf<Vector2f>(*mesh, kVertexChannelTexCoord1);
    ASSERT_EQ(points.size(), expected.size() * 4);
    int wrong = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        const bool same = std::fabs(points[i * 4].x - expected[i].x) < 1e-6f &&
                          std::fabs(points[i * 4].y - expected[i].y) < 1e-6f && points[i * 4 + 3] == points[i * 4];
        if (!same && wrong++ < 3) ADD_FAILURE() << "instance " << i;
    }
    EXPECT_EQ(wrong, 0);
}

// A density above one asks for more instances than a cell holds at full
// density: all are made, each its own draw, all inside the cell.
TEST_F(DetailDatabaseTest, ADensityAboveOneMakesEveryInstanceItAsksFor) {
    TerrainData* data = Data();
    DetailDatabase& details = data->GetDetailDatabase();
    details.m_DetailPrototypes = {Grass()};
    details.BuildTextureAtlas();
    std::vector<uint8_t> counts(64, 0);
    counts[9] = 200;  // cell (1, 1)
    Fill(details, 0, 0, {counts});
    Mesh* mesh = Create(details, 0, 0, kDetailGrass, 2);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->GetVertexCount(), 400u * 4u);
    std::set<std::pair<float, float>> points;
    const std::vector<Vector2f> uvs = ChannelOf<Vector2f>(*mesh, kVertexChannelTexCoord1);
    for (size_t i = 0; i < uvs.size(); i += 4) {
        EXPECT_EQ(int(uvs[i].x * 16), 1);
        EXPECT_EQ(int(uvs[i].y * 16), 1);
        points.insert({uvs[i].x, uvs[i].y});
    }
    EXPECT_EQ(points.size(), 400u);
}

TEST_F(DetailDatabaseTest, TheVertexBudgetCutsAPatchAt50000Vertices) {
    TerrainData* data = Data();
    DetailDatabase& details = data->GetDetailDatabase();
    details.m_DetailPrototypes = {Grass()};
    details.BuildTextureAtlas();
    Fill(details, 0, 0, {std::vector<uint8_t>(64, 255)});
    Mesh* mesh = Create(details, 0, 0, kDetailGrass);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetVertexCount(), 50000u);
    EXPECT_EQ(mesh->GetTotalIndexCount(), 12500u * 6u);
}

TEST_F(DetailDatabaseTest, TexturePrototypesAreAStandingQuadWithAFootThatDoesNotBend) {
    TerrainData* data = Data();
    DetailDatabase& details = data->GetDetailDatabase();
    details.m_DetailPrototypes = {Grass()};
    std::vector<Texture2D*> textures;
    details.RefreshPrototypes(textures);
    const DetailPrototype& quad = details.m_DetailPrototypes[0];
    EXPECT_EQ(textures[0], details.m_DetailPrototypes[0].prototypeTexture.Get());
    ASSERT_EQ(quad.vertices.size(), 4u);
    EXPECT_EQ(quad.vertices[1], Vector3f(-0.5f, 1, 0));
    EXPECT_EQ(quad.colors[0], ColorRGBA32(160, 160, 160, 0));
    EXPECT_EQ(quad.colors[2], ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(quad.colors[3], ColorRGBA32(160, 160, 160, 0));
    EXPECT_EQ(quad.triangles, (std::vector<uint16_t>{0, 1, 2, 2, 3, 0}));
    EXPECT_TRUE(quad.normals.empty());
}

// Meshes drawn in a mode they were not made for read nothing beyond the
// template: extra corners carry no offset, missing normals point up.
TEST_F(DetailDatabaseTest, MeshPrototypesBeyondTheirModeStayInsideTheTemplate) {
    TerrainData* data = Data();
    DetailDatabase& details = data->GetDetailDatabase();
    const std::vector<Vector3f> hexagon = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 1}, {-1, 1, 0}, {-1, 0, 0}};
    DetailPrototype stones, lit, twoMaterials;
    stones.usePrototypeMesh = lit.usePrototypeMesh = twoMaterials.usePrototypeMesh = 1;
    stones.prototype = PPtr<Orvan::GameObject>(MeshPrototype(hexagon));
    stones.renderMode = kDetailGrassBillboard;
    lit.prototype = stones.prototype;
    lit.renderMode = kDetailVertexLit;
    twoMaterials.prototype = PPtr<Orvan::GameObject>(MeshPrototype(hexagon, 2));
    twoMaterials.renderMode = kDetailGrass;
    details.m_DetailPrototypes = {stones, lit, twoMaterials};
    details.BuildTextureAtlas();
    EXPECT_EQ(details.m_DetailPrototypes[0].vertices.size(), 6u);
    EXPECT_EQ(details.m_DetailPrototypes[0].normals, std::vector<Vector3f>(6, Vector3f(0, 1, 0)));
    EXPECT_TRUE(details.m_DetailPrototypes[2].vertices.empty());
    std::vector<uint8_t> counts(64, 0);
    counts[0] = 1;
    Fill(details, 0, 0, {counts, counts, counts});

    Mesh* billboards = Create(details, 0, 0, kDetailGrassBillboard);
    ASSERT_NE(billboards, nullptr);
    const std::vector<Vector4f> corners = ChannelOf<Vector4f>(*billboards, kVertexChannelTangent);
    ASSERT_EQ(corners.size(), 6u);
    EXPECT_NE(corners[3].x, 0.0f);
    EXPECT_EQ(corners[4], Vector4f(0, 0, 0, 0));
    EXPECT_EQ(corners[5], Vector4f(0, 0, 0, 0));

    Mesh* vertexLit = Create(details, 0, 0, kDetailVertexLit);
    ASSERT_NE(vertexLit, nullptr);
    for (const Vector3f& normal : ChannelOf<Vector3f>(*vertexLit, kVertexChannelNormal)) {
        EXPECT_NEAR(normal.x, 0, 1e-6f);
        EXPECT_NEAR(normal.y, 1, 1e-6f);
        EXPECT_NEAR(normal.z, 0, 1e-6f);
    }
    // The two-material layer generates nothing.
    EXPECT_EQ(Create(details, 0, 0, kDetailGrass), nullptr);
}

TEST_F(DetailDatabaseTest, MalformedStoredPatchesCountAsEmptyWithOneWarning) {
    struct Case {
        const char* name;
        int patchCount;
        size_t countBytes;
        uint8_t layer;
    };
    const Case cases[] = {
        {"short count array", 2, 63, 0},
        {"layer past the prototypes", 2, 64, 1},
        {"grid larger than the patches", 3, 64, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TerrainData* data = Data();
        DetailDatabase& details = data->GetDetailDatabase();
        details.m_DetailPrototypes = {Grass()};
        for (DetailPatch& patch : details.m_Patches) {
            patch.layerIndices.bytes = {c.layer};
            patch.numberOfObjects.bytes.assign(c.countBytes, 2);
        }
        details.m_PatchCount = c.patchCount;
        LogCapture log;
        details.BuildTextureAtlas();
        EXPECT_TRUE(details.IsPatchEmpty(1, 1));
        EXPECT_EQ(Create(details, 1, 1, kDetailGrass), nullptr);
        EXPECT_EQ(Create(details, 0, 1, kDetailGrass), nullptr);
        EXPECT_EQ(log.Entries().size(), 1u);
    }
    TerrainData* data = Data();
    DetailDatabase& details = data->GetDetailDatabase();
    details.m_DetailPrototypes = {Grass()};
    Fill(details, 1, 1, {std::vector<uint8_t>(64, 2)});
    LogCapture log;
    details.BuildTextureAtlas();
    EXPECT_FALSE(details.IsPatchEmpty(1, 1));
    EXPECT_TRUE(details.IsPatchEmpty(0, 0));
    EXPECT_NE(Create(details, 1, 1, kDetailGrass), nullptr);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(DetailDatabaseTest, TheAtlasHoldsEveryLayerAndTheUVsPointIntoIt) {
    TerrainData* data = Data();
    DetailDatabase& details = data->GetDetailDatabase();
    DetailPrototype big = Grass(), small = Grass();
    big.prototypeTexture = PPtr<Texture2D>(Texture(64));
    details.m_DetailPrototypes = {big, small};
    details.BuildTextureAtlas();
    Texture2D* atlas = details.GetTextureAtlas();
    ASSERT_NE(atlas, nullptr);
    EXPECT_NE(atlas->GetInstanceID(), 0);
    EXPECT_EQ(atlas->GetHideFlags(), 13);
    EXPECT_LE(atlas->GetDataWidth(), 2048);
    ASSERT_EQ(details.GetAtlasRects().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const Rectf& rect = details.GetAtlasRects()[i];
        EXPECT_GT(rect.width, 0);
        const std::vector<Vector2f>& uvs = details.m_DetailPrototypes[i].uvs;
        EXPECT_EQ(uvs[0], Vector2f(rect.x, rect.y));
        EXPECT_EQ(uvs[2], Vector2f(rect.x + rect.width, rect.y + rect.height));
    }
}

TEST_F(DetailDatabaseTest, APreloadedAtlasIsUsedOnlyWhenItListsThePrototypesOneToOne) {
    for (bool matching : {true, false}) {
        SCOPED_TRACE(matching ? "matching" : "one short");
        TerrainData* data = Data();
        DetailDatabase& details = data->GetDetailDatabase();
        details.m_DetailPrototypes = {Grass(), Grass()};
        details.m_PreloadTextureAtlasData = {details.m_DetailPrototypes[0].prototypeTexture};
        if (matching) details.m_PreloadTextureAtlasData.push_back(details.m_DetailPrototypes[1].prototypeTexture);
        details.PreparePreloadAtlas();
        Texture2D* preloaded = details.GetTextureAtlas();
        ASSERT_NE(preloaded, nullptr);
        EXPECT_EQ(preloaded->GetInstanceID(), 0);
        const std::vector<Rectf> rects = details.GetAtlasRects();
        details.BuildTextureAtlas();
        EXPECT_EQ(details.GetTextureAtlas(), preloaded);
        EXPECT_NE(preloaded->GetInstanceID(), 0);
        EXPECT_EQ(preloaded->GetHideFlags(), 13);
        EXPECT_EQ(preloaded->GetWrapMode(), kTexWrapClamp);
        EXPECT_FALSE(details.IsDirty());
        ASSERT_EQ(details.GetAtlasRects().size(), 2u);
        if (matching) {
            EXPECT_EQ(details.GetAtlasRects()[1].x, rects[1].x);
        }
        EXPECT_GT(details.GetAtlasRects()[1].width, 0);
    }
}

}  // namespace
