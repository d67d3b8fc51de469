// The mesh renderers' many-object draw of 200 small cubes (24 vertices
// each, merged into dynamic batches) on the recording device, against
// TransformVerticesForBatch alone over the same vertices with the same
// matrices. The recorder keeps its log of every call but the per-object
// batch append, whose argument texts alone would outweigh the work measured;
// the append itself runs as on the recorder.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Runtime/Core/Math/VertexChannels.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "Runtime/Graphics/GraphicsModule.h"
#include "Runtime/Graphics/Kernels/BatchGeometry.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshRenderer.h"
#include "bench/BenchEngine.h"

namespace {

constexpr int kCubeCount = 200;

Mesh* NewCube() {
    auto* mesh = static_cast<Mesh*>(Object::CreateByClassID(kClassMesh));
    mesh->Reset();
    mesh->OnAfterLoad(kAfterLoadCreatedFromCode);
    std::vector<Vector3f> positions, normals;
    std::vector<Vector2f> uvs;
    std::vector<uint32_t> indices;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-0.5f, 0.5f}) {
            const uint32_t base = uint32_t(positions.size());
            for (int corner = 0; corner < 4; ++corner) {
                Vector3f p, n(0.f, 0.f, 0.f);
                p[axis] = side;
                n[axis] = side * 2.f;
                p[(axis + 1) % 3] = (corner == 1 || corner == 2) ? 0.5f : -0.5f;
                p[(axis + 2) % 3] = corner >= 2 ? 0.5f : -0.5f;
                positions.push_back(p);
                normals.push_back(n);
                uvs.push_back(Vector2f(float(corner & 1), float(corner >> 1)));
            }
            for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
        }
    mesh->SetVertices(positions.data(), uint32_t(positions.size()));
    mesh->SetNormals(normals.data(), uint32_t(normals.size()));
    mesh->SetUv(0, uvs.data(), uint32_t(uvs.size()));
    mesh->SetIndices(indices.data(), uint32_t(indices.size()), 0, kPrimitiveTriangles, 0);
    return mesh;
}

class BatchRecorder : public GfxDeviceRecorder {
public:
    void DynamicBatchMesh(const Matrix4x4f& matrix, const VertexUploadData& vertices, uint32_t firstVertex,
                          uint32_t vertexCount, const uint16_t* indices, uint32_t firstIndexByte,
                          uint32_t indexCount) override {
        GfxDeviceStateBase::DynamicBatchMesh(matrix, vertices, firstVertex, vertexCount, indices, firstIndexByte,
                                             indexCount);
    }
};

// 200 mesh renderers of one cube mesh on game objects in a row, their batch
// entries, and the pass's channels (positions, normals, uvs).
struct Scene {
    std::unique_ptr<BatchRecorder> device;
    Mesh* cube = nullptr;
    std::vector<BatchInstance> entries;
    ChannelAssigns channels;

    Scene() : device(std::make_unique<BatchRecorder>()) {
        SetGfxDevice(device.get());
        channels.Bind(kShaderChannelVertex, kVertexCompVertex);
        channels.Bind(kShaderChannelNormal, kVertexCompNormal);
        channels.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0);
        cube = NewCube();
        for (int i = 0; i < kCubeCount; ++i) {
            auto* go = static_cast<Orvan::GameObject*>(Object::CreateByClassID(kClassGameObject));
            go->Reset();
            go->OnAfterLoad(kAfterLoadCreatedFromCode);
            auto* transform = static_cast<Transform*>(Object::CreateByClassID(kClassTransform));
            transform->Reset();
            go->AddComponentInternal(transform);
            auto* renderer = static_cast<MeshRenderer*>(Object::CreateByClassID(kClassMeshRenderer));
            renderer->Reset();
            go->AddComponentInternal(renderer);
            go->Activate();
            transform->SetPosition(Vector3f(float(i % 20), float(i / 20), 5.f));
            renderer->SetSharedMesh(PPtr<Mesh>(cube->GetInstanceID()));
            renderer->UpdateTransformInfo();
            BatchInstance entry;
            entry.renderer = renderer;
            entry.matrix = renderer->GetTransformInfo().worldMatrix;
            entry.transformType = renderer->GetTransformInfo().transformType;
            entries.push_back(entry);
        }
    }
};

Scene& GetScene() {
    static Scene scene;
    return scene;
}

void BM_MeshRendererRenderMultiple(benchmark::State& state) {
    Scene& scene = GetScene();
    for (auto _ : state) {
        MeshRenderer::RenderMultiple(scene.entries.data(), scene.entries.size(), scene.channels);
        // The record of one frame's calls and draws, as a test would read it.
        scene.device->ClearCalls();
        scene.device->ClearDraws();
    }
    state.SetItemsProcessed(state.iterations() * kCubeCount * 24);
}
BENCHMARK(BM_MeshRendererRenderMultiple);

void BM_TransformVerticesForBatch(benchmark::State& state) {
    Scene& scene = GetScene();
    const uint32_t mask = kVertexPositionBit | kVertexNormalBit | kVertexUV0Bit;
    VertexUploadData vertices;
    scene.cube->GetVertexUploadData(vertices, mask);
    std::vector<uint8_t> output(size_t(kCubeCount) * 24 * GetVertexStrideForChannelMask(mask));
    BatchChannelIterator channels[6];
    for (int c = 0; c < 6; ++c) {
        const ChannelInfo& info = vertices.m_Channels[c];
        if (!(mask & (1u << c)) || info.dimension == 0) continue;
        channels[c].pointer = vertices.m_Data + vertices.m_Streams[info.stream].offset + info.offset;
        channels[c].stride = vertices.m_Streams[info.stream].stride;
    }
    const size_t bytesPerCube = size_t(24) * GetVertexStrideForChannelMask(mask);
    for (auto _ : state) {
        for (int i = 0; i < kCubeCount; ++i)
            TransformVerticesForBatch(channels, output.data() + size_t(i) * bytesPerCube,
                                      scene.entries[size_t(i)].matrix.GetPtr(), 24, false);
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCubeCount * 24);
}
BENCHMARK(BM_TransformVerticesForBatch);

}  // namespace

int main(int argc, char** argv) {
    GetModuleRegistry().Register(&RegisterGraphicsModule);
    return Bench::RunWithRatios(argc, argv,
                                {{"RenderMultiple / TransformVerticesForBatch", "BM_MeshRendererRenderMultiple",
                                  "BM_TransformVerticesForBatch"}});
}
