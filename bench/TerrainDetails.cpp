// One detail patch mesh of 8 x 8 cells with three grass layers of four
// objects a cell (CreatePatchMesh: counting, per-cell seeding, heights,
// normals, noise, colours, the mesh) against the same patch made plainly.
//
// The baseline does all the work the patch mesh does, in one scalar pass
// per instance with no batching and no vector code: the heights and sample
// normals of the terrain under the patch, then for every cell of every
// layer its count, its generator seeded, and for each instance the three
// draws, the interpolated height and normal, the health from the engine's
// Perlin noise, the tint, the turn's sine and cosine (the library's), the
// size, the turned and scaled quad moved to its point, and the vertices
// (position, normal, tinted colour, uv, the terrain point as second uv),
// indices and bounds, written into a mesh made as the patch mesh is, whose
// indices and bounds are then set. Beside it, and reported too: the same
// plain pass into a plain buffer with no mesh, and the mesh object alone,
// the share no generation work can save.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/VertexChannels.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Graphics/GraphicsModule.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/Particles/WindZone.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainModule.h"
#include "bench/BenchEngine.h"

namespace {

constexpr int kLayers = 3;
constexpr int kPerCell = 4;
constexpr int kCells = 64;
const Vector3f kTerrainSize(128, 40, 128);

TerrainData* GetTerrain() {
    static TerrainData* data = [] {
        auto* d = static_cast<TerrainData*>(Object::CreateByClassID(kClassTerrainData));
        d->Reset();
        Heightmap& heightmap = d->GetHeightmap();
        heightmap.m_Width = heightmap.m_Height = 129;
        heightmap.m_Levels = 3;
        heightmap.m_Scale = Vector3f(1, 40, 1);
        heightmap.m_Heights.resize(129 * 129);
        for (size_t i = 0; i < heightmap.m_Heights.size(); ++i)
            heightmap.m_Heights[i] = int16_t(8000 + 3000 * std::sin(float(i) * 0.01f));
        heightmap.RecomputeAllPatches();
        DetailDatabase& details = d->GetDetailDatabase();
        details.m_PatchCount = 16;
        details.m_PatchSamples = 8;
        details.m_Patches.resize(16 * 16);
        for (int k = 0; k < kLayers; ++k) {
            auto* texture = static_cast<Texture2D*>(Object::CreateByClassID(kClassTexture2D));
            texture->Reset();
            texture->InitTexture(4, 4, kTexFormatRGBA32, 0, 1);
            DetailPrototype layer;
            layer.prototypeTexture = PPtr<Texture2D>(texture);
            layer.renderMode = kDetailGrass;
            details.m_DetailPrototypes.push_back(layer);
        }
        DetailPatch& patch = details.m_Patches[5 + 6 * 16];
        for (int k = 0; k < kLayers; ++k) {
            patch.layerIndices.bytes.push_back(uint8_t(k));
            patch.numberOfObjects.bytes.insert(patch.numberOfObjects.bytes.end(), kCells, uint8_t(kPerCell));
        }
        std::vector<Texture2D*> textures;
        details.RefreshPrototypes(textures);
        return d;
    }();
    return data;
}

void BM_CreatePatchMesh(benchmark::State& state) {
    DetailDatabase& details = GetTerrain()->GetDetailDatabase();
    for (auto _ : state) {
        Mesh* mesh = details.CreatePatchMesh(5, 6, kDetailGrass, kTerrainSize, 1);
        benchmark::DoNotOptimize(mesh);
        state.PauseTiming();
        DestroySingleObject(mesh);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLayers * kCells * kPerCell);
}
BENCHMARK(BM_CreatePatchMesh)->Unit(benchmark::kMicrosecond);

constexpr uint32_t kPatchChannels =
    kVertexPositionBit | kVertexNormalBit | kVertexColorBit | kVertexUV0Bit | kVertexUV1Bit;

// A mesh of the patch's channels, as the patch mesh is made.
Mesh* NewMesh(uint32_t vertices) {
    Mesh* mesh = static_cast<Mesh*>(ProduceObject<Mesh>(kMemGeometry, kCreateObjectDefault));
    Object::AssignNewInstanceID(mesh);
    mesh->Reset();
    mesh->OnAfterLoad(kAfterLoadCreatedFromCode);
    mesh->SetHideFlags(13);
    mesh->Clear(true);
    mesh->ResizeVerticesUnset(vertices, kPatchChannels);
    return mesh;
}

// The end of a patch mesh: its indices, bounds and dirty channels, as
// CreatePatchMesh sets them; the mesh is then destroyed outside the timing.
void FinishAndDrop(benchmark::State& state, Mesh* mesh, const std::vector<uint16_t>& indices, uint32_t count,
                   uint32_t vertices, const AABB& bounds) {
    mesh->SetIndicesOfKnownRange(indices.data(), count, 0, kPrimitiveTriangles, 0, vertices, bounds);
    mesh->SetBounds(bounds);
    mesh->SetChannelsDirty(kPatchChannels, true);
    benchmark::DoNotOptimize(mesh);
    state.PauseTiming();
    DestroySingleObject(mesh);
    state.ResumeTiming();
}

// The mesh alone, nothing generated: the object, vertices of the patch's
// count and channels, its indices and bounds, as CreatePatchMesh makes them.
// The share of the patch mesh that no generation work can save.
void BM_PatchMeshObjectAlone(benchmark::State& state) {
    const uint32_t vertices = kLayers * kCells * kPerCell * 4;
    std::vector<uint16_t> indices(size_t(vertices) / 4 * 6);
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = uint16_t(i / 6 * 4 + i % 3);
    for (auto _ : state) {
        Mesh* mesh = NewMesh(vertices);
        FinishAndDrop(state, mesh, indices, uint32_t(indices.size()), vertices, AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)));
    }
    state.SetItemsProcessed(state.iterations() * kLayers * kCells * kPerCell);
}
BENCHMARK(BM_PatchMeshObjectAlone)->Unit(benchmark::kMicrosecond);

// The patch mesh's vertex layout: stride and the offsets of each channel,
// read from a mesh with its channels.
struct MeshLayout {
    uint32_t stride = 0, position = 0, normal = 0, colour = 0, uv = 0, uv1 = 0;
    MeshLayout() {
        Mesh* mesh = NewMesh(4);
        const VertexData& data = mesh->GetVertexData();
        const uint8_t* base = data.GetDataPtr();
        uint32_t s = 0;
        position = uint32_t(data.GetChannelBegin<uint8_t>(kVertexChannelPosition, stride) - base);
        normal = uint32_t(data.GetChannelBegin<uint8_t>(kVertexChannelNormal, s) - base);
        colour = uint32_t(data.GetChannelBegin<uint8_t>(kVertexChannelColor, s) - base);
        uv = uint32_t(data.GetChannelBegin<uint8_t>(kVertexChannelTexCoord0, s) - base);
        uv1 = uint32_t(data.GetChannelBegin<uint8_t>(kVertexChannelTexCoord1, s) - base);
        DestroySingleObject(mesh);
    }
};

// The patch's vertices, indices and bounds made in one plain pass (see the
// top of the file); the vertices written from `out` in the layout.
class PlainPatch {
public:
    static constexpr int kX = 5, kZ = 6;

    uint32_t Vertices() const { return kLayers * kCells * kPerCell * 4; }

    // Returns the indices written.
    uint32_t Make(uint8_t* out, const MeshLayout& layout, uint16_t* indices, AABB& bounds) {
        DetailDatabase& details = GetTerrain()->GetDetailDatabase();
        const Heightmap& heightmap = GetTerrain()->GetHeightmap();
        const int P = details.m_PatchCount, S = details.m_PatchSamples;
        const int lastX = heightmap.m_Width - 1, lastZ = heightmap.m_Height - 1;
        // The terrain under the patch: heights one sample beyond the normals'
        // window on every side.
        const int x0 = lastX * kX / P - 1, z0 = lastZ * kZ / P - 1, side = (lastX + P - 1) / P + 4;
        const int heightSide = side + 2;
        m_Heights.resize(size_t(heightSide) * size_t(heightSide));
        for (int i = 0; i < heightSide; ++i)
            for (int j = 0; j < heightSide; ++j) {
                const int sx = std::clamp(x0 - 1 + i, 0, lastX), sz = std::clamp(z0 - 1 + j, 0, lastZ);
                m_Heights[size_t(i * heightSide + j)] =
                    float(heightmap.m_Heights[size_t(sx * heightmap.m_Height + sz)]) * heightmap.m_Scale.y / 32766.0f;
            }
        auto H = [&](int wx, int wz) { return m_Heights[size_t((wx + 1) * heightSide + wz + 1)]; };
        m_Normals.resize(size_t(side) * size_t(side));
        for (int x = 0; x < side; ++x)
            for (int z = 0; z < side; ++z) {
                const float dx = (H(x + 1, z - 1) + 2 * H(x + 1, z) + H(x + 1, z + 1) - H(x - 1, z - 1) -
                                  2 * H(x - 1, z) - H(x - 1, z + 1)) /
                                 heightmap.m_Scale.x;
                const float dz = (H(x - 1, z + 1) + 2 * H(x, z + 1) + H(x + 1, z + 1) - H(x - 1, z - 1) -
                                  2 * H(x, z - 1) - H(x + 1, z - 1)) /
                                 heightmap.m_Scale.z;
                const float root = std::sqrt(dx * dx + 64.0f + dz * dz);
                m_Normals[size_t(x * side + z)] = Vector3f(-dx / root, 8.0f / root, -dz / root);
            }

        const DetailPatch& patch = details.m_Patches[size_t(kX + kZ * P)];
        const float step = 1.0f / float(S * P);
        Vector3f lo(INFINITY, INFINITY, INFINITY), hi(-INFINITY, -INFINITY, -INFINITY);
        uint32_t written = 0, indexCount = 0;
        for (size_t e = 0; e < patch.layerIndices.bytes.size(); ++e) {
            const DetailPrototype& layer = details.m_DetailPrototypes[patch.layerIndices.bytes[e]];
            for (int cz = 0; cz < S; ++cz)
                for (int cx = 0; cx < S; ++cx) {
                    const size_t cell = e * size_t(S * S) + size_t(cz * S + cx);
                    const int q = int(float(patch.numberOfObjects.bytes[cell]) + float((cx * 5 + cz * 3) & 7) / 64.0f);
                    XorShift128 random(uint32_t((kX * P + kZ) * 1013 + int(cell)));
                    const float cornerU = float(kX) / float(P) + float(cx) * step;
                    const float cornerV = float(kZ) / float(P) + float(cz) * step;
                    for (int m = 0; m < q; ++m) {
                        const float u = cornerU + Fraction(random) * step, v = cornerV + Fraction(random) * step;
                        const float turn = Fraction(random);
                        // The interpolated height and normal there.
                        const float fx = std::min(std::max(u * float(lastX), 0.0f), float(lastX));
                        const float fz = std::min(std::max(v * float(lastZ), 0.0f), float(lastZ));
                        const int ix = int(fx), iz = int(fz);
                        const float tx = fx - float(ix), tz = fz - float(iz);
                        const int wx = ix - x0, wz = iz - z0;
                        const float h00 = H(wx, wz), h10 = H(wx + 1, wz), h01 = H(wx, wz + 1), h11 = H(wx + 1, wz + 1);
                        const float y = tx > tz ? (h00 + tx * (h10 - h00)) + tz * (h11 - h10)
                                                : (h00 + tx * (h11 - h01)) + tz * (h01 - h00);
                        const auto N = [&](int a, int b) { return m_Normals[size_t(a * side + b)]; };
                        Vector3f normal = (N(wx, wz) * (1 - tx) + N(wx + 1, wz) * tx) * (1 - tz) +
                                          (N(wx, wz + 1) * (1 - tx) + N(wx + 1, wz + 1) * tx) * tz;
                        normal = normal / std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
                        // Health, tint, turn and size.
                        const float health =
                            (PerlinNoise2D(layer.noiseSpread * u * kTerrainSize.x, layer.noiseSpread * v * kTerrainSize.z) +
                             0.69f) /
                            1.483f;
                        const ColorRGBA32 tint(Byte(layer.healthyColor.r * health + layer.dryColor.r * (1 - health)),
                                               Byte(layer.healthyColor.g * health + layer.dryColor.g * (1 - health)),
                                               Byte(layer.healthyColor.b * health + layer.dryColor.b * (1 - health)),
                                               Byte(layer.healthyColor.a * health + layer.dryColor.a * (1 - health)));
                        const float sine = std::sin(3.14159265f * turn), cosine = std::cos(3.14159265f * turn);
                        const float width = layer.minWidth * (1 - health) + layer.maxWidth * health;
                        const float height = layer.minHeight * (1 - health) + layer.maxHeight * health;
                        // The turn about the vertical as a matrix.
                        const float m00 = 1 - 2 * sine * sine, m02 = 2 * sine * cosine;
                        const Vector3f root(u * kTerrainSize.x, y, v * kTerrainSize.z);
                        const float point[2] = {u, v};
                        for (int j = 0; j < 4; ++j, ++written) {
                            const Vector3f local(layer.vertices[size_t(j)].x * width, layer.vertices[size_t(j)].y * height,
                                                 layer.vertices[size_t(j)].z * width);
                            const Vector3f world(m00 * local.x + m02 * local.z + root.x, local.y + root.y,
                                                 -m02 * local.x + m00 * local.z + root.z);
                            const ColorRGBA32 base = layer.colors[size_t(j)];
                            const ColorRGBA32 colour(uint8_t(base.r * (tint.r + 1) >> 8), uint8_t(base.g * (tint.g + 1) >> 8),
                                                     uint8_t(base.b * (tint.b + 1) >> 8), uint8_t(base.a * (tint.a + 1) >> 8));
                            uint8_t* vertex = out + size_t(written) * layout.stride;
                            std::memcpy(vertex + layout.position, &world, sizeof world);
                            std::memcpy(vertex + layout.normal, &normal, sizeof normal);
                            std::memcpy(vertex + layout.colour, &colour, sizeof colour);
                            std::memcpy(vertex + layout.uv, &layer.uvs[size_t(j)], sizeof(Vector2f));
                            std::memcpy(vertex + layout.uv1, point, sizeof point);
                            lo = Vector3f(std::min(lo.x, world.x), std::min(lo.y, world.y), std::min(lo.z, world.z));
                            hi = Vector3f(std::max(hi.x, world.x), std::max(hi.y, world.y), std::max(hi.z, world.z));
                        }
                        for (uint16_t index : layer.triangles) indices[indexCount++] = uint16_t(written - 4 + index);
                    }
                }
        }
        bounds = AABB((lo + hi) * 0.5f, (hi - lo) * 0.5f);
        return indexCount;
    }

private:
    static float Fraction(XorShift128& random) { return float(random.Next() & 0x7FFFFFu) * (1.0f / 8388608.0f); }
    static uint8_t Byte(float value) { return uint8_t(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

    std::vector<float> m_Heights;
    std::vector<Vector3f> m_Normals;
};

// The baseline: the plain pass into a mesh made as the patch mesh is.
void BM_PlainPatchMesh(benchmark::State& state) {
    static PlainPatch patch;
    static const MeshLayout layout;
    std::vector<uint16_t> indices(patch.Vertices() / 4 * 6);
    for (auto _ : state) {
        Mesh* mesh = NewMesh(patch.Vertices());
        AABB bounds;
        const uint32_t count = patch.Make(mesh->GetVertexData().GetDataPtr(), layout, indices.data(), bounds);
        FinishAndDrop(state, mesh, indices, count, patch.Vertices(), bounds);
    }
    state.SetItemsProcessed(state.iterations() * kLayers * kCells * kPerCell);
}
BENCHMARK(BM_PlainPatchMesh)->Unit(benchmark::kMicrosecond);

// The plain pass alone, into a buffer of the mesh's layout.
void BM_PlainPatchPass(benchmark::State& state) {
    static PlainPatch patch;
    static const MeshLayout layout;
    std::vector<uint8_t> vertices(size_t(patch.Vertices()) * layout.stride);
    std::vector<uint16_t> indices(patch.Vertices() / 4 * 6);
    for (auto _ : state) {
        AABB bounds;
        benchmark::DoNotOptimize(patch.Make(vertices.data(), layout, indices.data(), bounds));
        benchmark::DoNotOptimize(bounds);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kLayers * kCells * kPerCell);
}
BENCHMARK(BM_PlainPatchPass)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
    GetModuleRegistry().Register(&RegisterGraphicsModule);
    GetModuleRegistry().Register(&RegisterPhysicsModule);
    GetModuleRegistry().Register(&RegisterTerrainModule);
    // Target: under 1, the builder's batches and vector kernels ahead of
    // the plain pass doing the same work.
    return Bench::RunWithRatios(argc, argv, {
        {"CreatePatchMesh / the same patch mesh made plainly", "BM_CreatePatchMesh", "BM_PlainPatchMesh"},
        {"CreatePatchMesh / the plain pass into a plain buffer", "BM_CreatePatchMesh", "BM_PlainPatchPass"},
        {"mesh object alone / the same patch mesh made plainly", "BM_PatchMeshObjectAlone", "BM_PlainPatchMesh"},
    });
}
