// One detail patch mesh of 8 x 8 cells with three grass layers of four
// objects a cell (CreatePatchMesh: counting, per-cell seeding, heights,
// normals, noise, colours, the mesh) against a bare loop transforming the
// same quad template by as many instance matrices into one buffer.
//
// The bare loop the figure is measured against writes what a transform of
// the template makes of each vertex into a buffer laid out like the patch
// mesh's vertices: the transformed position, and the template's uv and
// colour copied beside it, at the mesh's own channel offsets and stride
// (taken from a mesh with the patch mesh's channels). The slots the loop has
// no value for (normal, second uv) are left as they are. Beside it, and
// reported too: the loop writing positions alone into an array of points,
// the mesh object alone, and the loop that also builds each matrix.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/VertexChannels.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Graphics/GraphicsModule.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Physics/PhysicsModule.h"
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

// The mesh alone, nothing generated: the object, vertices of the patch's
// count and channels, its indices and bounds, as CreatePatchMesh makes them.
// The share of the patch mesh that no generation work can save.
void BM_PatchMeshObjectAlone(benchmark::State& state) {
    const uint32_t vertices = kLayers * kCells * kPerCell * 4;
    const uint32_t channels = kVertexPositionBit | kVertexNormalBit | kVertexColorBit | kVertexUV0Bit | kVertexUV1Bit;
    std::vector<uint16_t> indices(size_t(vertices) / 4 * 6);
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = uint16_t(i / 6 * 4 + i % 3);
    for (auto _ : state) {
        Mesh* mesh = static_cast<Mesh*>(ProduceObject<Mesh>(kMemGeometry, kCreateObjectDefault));
        Object::AssignNewInstanceID(mesh);
        mesh->Reset();
        mesh->OnAfterLoad(kAfterLoadCreatedFromCode);
        mesh->SetHideFlags(13);
        mesh->Clear(true);
        mesh->ResizeVerticesUnset(vertices, channels);
        const AABB bounds(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
        mesh->SetIndicesOfKnownRange(indices.data(), uint32_t(indices.size()), 0, kPrimitiveTriangles, 0, vertices,
                                     bounds);
        mesh->SetBounds(bounds);
        mesh->SetChannelsDirty(channels, true);
        benchmark::DoNotOptimize(mesh);
        state.PauseTiming();
        DestroySingleObject(mesh);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLayers * kCells * kPerCell);
}
BENCHMARK(BM_PatchMeshObjectAlone)->Unit(benchmark::kMicrosecond);

// The quad template, one matrix an instance, one output buffer.
struct Prepared {
    std::vector<Vector3f> quad = {{-0.5f, 0, 0}, {-0.5f, 1, 0}, {0.5f, 1, 0}, {0.5f, 0, 0}};
    std::vector<Vector2f> uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    std::vector<ColorRGBA32> colours = {ColorRGBA32(160, 160, 160, 0), ColorRGBA32(255, 255, 255, 255),
                                        ColorRGBA32(255, 255, 255, 255), ColorRGBA32(160, 160, 160, 0)};
    std::vector<Matrix4x4f> matrices;
    std::vector<Vector3f> out;
    // Each matrix's inputs: position, turn and scale.
    std::vector<Vector3f> positions;
    std::vector<float> angles, scales;
    Prepared()
        : matrices(kLayers * kCells * kPerCell), out(matrices.size() * 4), positions(matrices.size()),
          angles(matrices.size()), scales(matrices.size()) {
        for (size_t i = 0; i < matrices.size(); ++i) {
            positions[i] = Vector3f(float(i % 8), float(i % 3), float(i / 8));
            angles[i] = float(i) * 0.7f;
            scales[i] = 1.0f + float(i % 5) * 0.1f;
            const float angle = angles[i], s = scales[i];
            matrices[i].SetTRS(positions[i], Quaternionf(0, std::sin(angle), 0, std::cos(angle)), Vector3f(s, s, s));
        }
    }
};

// The patch mesh's vertex layout: stride and the offsets of position, uv
// and colour, read from a mesh with its channels.
struct MeshLayout {
    uint32_t stride = 0, position = 0, uv = 0, colour = 0;
    MeshLayout() {
        Mesh* mesh = static_cast<Mesh*>(ProduceObject<Mesh>(kMemGeometry, kCreateObjectDefault));
        Object::AssignNewInstanceID(mesh);
        mesh->Reset();
        mesh->OnAfterLoad(kAfterLoadCreatedFromCode);
        mesh->ResizeVertices(4,
                             kVertexPositionBit | kVertexNormalBit | kVertexColorBit | kVertexUV0Bit | kVertexUV1Bit);
        const VertexData& data = mesh->GetVertexData();
        const uint8_t* base = data.GetDataPtr();
        uint32_t s = 0;
        position = uint32_t(data.GetChannelBegin<uint8_t>(kVertexChannelPosition, stride) - base);
        uv = uint32_t(data.GetChannelBegin<uint8_t>(kVertexChannelTexCoord0, s) - base);
        colour = uint32_t(data.GetChannelBegin<uint8_t>(kVertexChannelColor, s) - base);
        DestroySingleObject(mesh);
    }
};

// The faithful bare loop: each template vertex transformed by its instance
// matrix, written with the template's uv and colour into one buffer of the
// patch mesh's vertex layout.
void BM_BareTransformLoop(benchmark::State& state) {
    static Prepared p;
    static const MeshLayout layout;
    static std::vector<uint8_t> buffer(p.matrices.size() * 4 * layout.stride + 16);
    // Locals: the byte writes could alias anything else in memory.
    const size_t stride = layout.stride, position = layout.position, uv = layout.uv, colour = layout.colour;
    const Vector3f quad[4] = {p.quad[0], p.quad[1], p.quad[2], p.quad[3]};
    const Vector2f uvs[4] = {p.uvs[0], p.uvs[1], p.uvs[2], p.uvs[3]};
    const ColorRGBA32 colours[4] = {p.colours[0], p.colours[1], p.colours[2], p.colours[3]};
    const Matrix4x4f* matrices = p.matrices.data();
    const size_t count = p.matrices.size();
    for (auto _ : state) {
        uint8_t* vertex = buffer.data();
        for (size_t i = 0; i < count; ++i) {
            const Matrix4x4f matrix = matrices[i];
            for (size_t j = 0; j < 4; ++j, vertex += stride) {
                const Vector3f point = matrix.MultiplyPoint3(quad[j]);
                std::memcpy(vertex + position, &point, sizeof point);
                std::memcpy(vertex + uv, &uvs[j], sizeof(Vector2f));
                std::memcpy(vertex + colour, &colours[j], sizeof(ColorRGBA32));
            }
        }
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kLayers * kCells * kPerCell);
}
BENCHMARK(BM_BareTransformLoop)->Unit(benchmark::kMicrosecond);

// The same loop writing the positions alone into an array of points.
void BM_BareTransformLoopPositionsOnly(benchmark::State& state) {
    static Prepared p;
    for (auto _ : state) {
        for (size_t i = 0; i < p.matrices.size(); ++i)
            for (size_t j = 0; j < 4; ++j) p.out[i * 4 + j] = p.matrices[i].MultiplyPoint3(p.quad[j]);
        benchmark::DoNotOptimize(p.out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kLayers * kCells * kPerCell);
}
BENCHMARK(BM_BareTransformLoopPositionsOnly)->Unit(benchmark::kMicrosecond);

// The bare loop building each instance's matrix from its inputs first, as
// the patch mesh must: the turn's sine and cosine, the matrix, the same
// transform.
void BM_TransformLoopBuildingMatrices(benchmark::State& state) {
    static Prepared p;
    for (auto _ : state) {
        for (size_t i = 0; i < p.matrices.size(); ++i) {
            const float angle = p.angles[i], s = p.scales[i];
            Matrix4x4f matrix;
            matrix.SetTRS(p.positions[i], Quaternionf(0, std::sin(angle), 0, std::cos(angle)), Vector3f(s, s, s));
            for (size_t j = 0; j < 4; ++j) p.out[i * 4 + j] = matrix.MultiplyPoint3(p.quad[j]);
        }
        benchmark::DoNotOptimize(p.out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kLayers * kCells * kPerCell);
}
BENCHMARK(BM_TransformLoopBuildingMatrices)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    GetModuleRegistry().Register(&RegisterGraphicsModule);
    GetModuleRegistry().Register(&RegisterPhysicsModule);
    GetModuleRegistry().Register(&RegisterTerrainModule);
    // Target: within 2 of the bare loop.
    return Bench::RunWithRatios(argc, argv, {
        {"CreatePatchMesh / bare transform loop", "BM_CreatePatchMesh", "BM_BareTransformLoop"},
        {"CreatePatchMesh / bare transform loop writing positions only", "BM_CreatePatchMesh",
         "BM_BareTransformLoopPositionsOnly"},
        {"mesh object alone / bare transform loop", "BM_PatchMeshObjectAlone", "BM_BareTransformLoop"},
        {"CreatePatchMesh / transform loop building its matrices", "BM_CreatePatchMesh",
         "BM_TransformLoopBuildingMatrices"},
    });
}
