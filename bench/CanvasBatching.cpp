// The canvas batch builder over 2,000 quads of one material that overlap
// nothing, against a bare loop that transforms and colour-multiplies the
// same 8,000 vertices into a buffer. The builder also computes depths,
// sorts, groups and writes indices and bounds into a fresh mesh.
#include <benchmark/benchmark.h>

#include <vector>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Graphics/GraphicsModule.h"
#include "Runtime/UI/CanvasBatches.h"
#include "bench/BenchEngine.h"

namespace {

constexpr int kQuads = 2000;
constexpr int kColumns = 16;  // a row per block of 16 records, so blocks overlap nothing

struct Quads {
    std::vector<UIVertex> vertices;
    std::vector<UI::CanvasRenderRecord> records;
    std::vector<UIVertex> out;

    Quads() : vertices(size_t(kQuads) * 4), records(kQuads), out(size_t(kQuads) * 4) {
        for (int q = 0; q < kQuads; ++q) {
            const float x = float(q % kColumns) * 20.f, y = float(q / kColumns) * 20.f;
            const Vector3f corners[4] = {{x, y, 0}, {x, y + 10, 0}, {x + 10, y + 10, 0}, {x + 10, y, 0}};
            for (int k = 0; k < 4; ++k) {
                UIVertex& v = vertices[size_t(q) * 4 + size_t(k)];
                v = UIVertex{};
                v.position = corners[k];
                v.normal = Vector3f(0, 0, -1);
                v.color = ColorRGBA32(200, 100, 50, 255);
                v.tangent = Vector4f(1, 0, 0, -1);
            }
            UI::CanvasRenderRecord& r = records[size_t(q)];
            r.matrix.SetTranslate(Vector3f(5, 5, 0));
            r.material = 1;
            r.orderIndex = q;
            r.vertices = &vertices[size_t(q) * 4];
            r.vertexCount = 4;
            r.canvasRect = Rectf(x + 5, y + 5, 10, 10);
            r.color[0] = 0.5f;
        }
    }
};

Quads& GetQuads() {
    static Quads quads;
    return quads;
}

void BM_BuildCanvasBatches(benchmark::State& state) {
    Quads& q = GetQuads();
    UI::CanvasBatchMap batches;
    for (auto _ : state) {
        UI::BuildCanvasBatches(q.records.data(), kQuads, 1.f, batches);
        benchmark::ClobberMemory();
    }
    UI::ClearCanvasBatches(batches);
    state.SetItemsProcessed(state.iterations() * kQuads * 4);
}
BENCHMARK(BM_BuildCanvasBatches);

void BM_BareTransformAndTint(benchmark::State& state) {
    Quads& q = GetQuads();
    for (auto _ : state) {
        size_t w = 0;
        for (const UI::CanvasRenderRecord& r : q.records) {
            for (int i = 0; i < r.vertexCount; ++i, ++w) {
                const UIVertex& v = r.vertices[i];
                UIVertex& o = q.out[w];
                o.position = r.matrix.MultiplyPoint3(v.position);
                o.normal = r.matrix.MultiplyVector3(v.normal);
                const Vector3f t = r.matrix.MultiplyVector3(Vector3f(v.tangent.x, v.tangent.y, v.tangent.z));
                o.tangent = Vector4f(t.x, t.y, t.z, v.tangent.w);
                o.uv0 = v.uv0;
                o.uv1 = v.uv1;
                o.color = ColorRGBA32::FromColorRGBA(r.color[0] * (v.color.r / 255.f), r.color[1] * (v.color.g / 255.f),
                                                     r.color[2] * (v.color.b / 255.f), r.color[3] * (v.color.a / 255.f));
            }
        }
        benchmark::DoNotOptimize(q.out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kQuads * 4);
}
BENCHMARK(BM_BareTransformAndTint);

}  // namespace

int main(int argc, char** argv) {
    // Batch meshes are real meshes: the graphics module's classes are needed.
    GetModuleRegistry().Register(&RegisterGraphicsModule);
    // Target: within 2 of the bare loop.
    return Bench::RunWithRatios(argc, argv, {
        {"BuildCanvasBatches / bare transform and tint", "BM_BuildCanvasBatches", "BM_BareTransformAndTint"},
    });
}
