// CPU deformation of 10,000 four-bone vertices with normals and tangents,
// against a bare loop blending the same matrices over the same vertices.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Graphics/Kernels/SkinJob.h"
#include "bench/BenchEngine.h"

namespace {

constexpr int kVertexCount = 10000;
constexpr int kBoneCount = 32;
constexpr int kFloatsPerVertex = 10;  // position, normal, tangent

struct Influence4 {
    float weight[4];
    int32_t boneIndex[4];
};

struct SkinData {
    std::vector<float> source, destination, bones;
    std::vector<Influence4> influences;

    SkinData() {
        std::mt19937 random(5);
        std::uniform_real_distribution<float> unit(-1.f, 1.f);
        std::uniform_int_distribution<int32_t> bone(0, kBoneCount - 1);
        source.resize(size_t(kVertexCount) * kFloatsPerVertex);
        for (float& f : source) f = unit(random);
        destination.resize(source.size());
        for (int b = 0; b < kBoneCount; ++b) {
            Matrix4x4f m;
            m.SetTRS(Vector3f(unit(random), unit(random), unit(random)),
                     EulerToQuaternion(Vector3f(unit(random), unit(random), unit(random))), Vector3f(1, 1, 1));
            bones.insert(bones.end(), m.GetPtr(), m.GetPtr() + 16);
        }
        influences.resize(kVertexCount);
        for (Influence4& in : influences) {
            float sum = 0.f;
            for (int k = 0; k < 4; ++k) {
                in.weight[k] = unit(random) * 0.5f + 0.5f;
                in.boneIndex[k] = bone(random);
                sum += in.weight[k];
            }
            for (float& w : in.weight) w /= sum;
        }
    }
};

SkinData& GetData() {
    static SkinData data;
    return data;
}

void BM_DeformVerticesOnCPU(benchmark::State& state) {
    SkinData& d = GetData();
    SkinJob job;
    job.bonesPerVertex = 4;
    job.influences = d.influences.data();
    job.boneCount = kBoneCount;
    job.boneMatrices = d.bones.data();
    job.source = d.source.data();
    job.destination = d.destination.data();
    job.sourceStride = job.destinationStride = kFloatsPerVertex * 4;
    job.normalOffset = 12;
    job.tangentOffset = 24;
    job.skinNormals = job.skinTangents = true;
    job.vertexCount = kVertexCount;
    for (auto _ : state) {
        DeformVerticesOnCPU(job);
        benchmark::DoNotOptimize(d.destination.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}
BENCHMARK(BM_DeformVerticesOnCPU);

// The same result written out plainly: blend four matrices, transform the
// position, the normal and the tangent, copy w.
void BM_BareBlendLoop(benchmark::State& state) {
    SkinData& d = GetData();
    for (auto _ : state) {
        const float* in = d.source.data();
        float* out = d.destination.data();
        for (int v = 0; v < kVertexCount; ++v, in += kFloatsPerVertex, out += kFloatsPerVertex) {
            const Influence4& inf = d.influences[size_t(v)];
            float m[16];
            for (int e = 0; e < 16; ++e) {
                m[e] = inf.weight[0] * d.bones[size_t(16 * inf.boneIndex[0] + e)] +
                       inf.weight[1] * d.bones[size_t(16 * inf.boneIndex[1] + e)] +
                       inf.weight[2] * d.bones[size_t(16 * inf.boneIndex[2] + e)] +
                       inf.weight[3] * d.bones[size_t(16 * inf.boneIndex[3] + e)];
            }
            out[0] = m[0] * in[0] + m[4] * in[1] + m[8] * in[2] + m[12];
            out[1] = m[1] * in[0] + m[5] * in[1] + m[9] * in[2] + m[13];
            out[2] = m[2] * in[0] + m[6] * in[1] + m[10] * in[2] + m[14];
            for (int base : {3, 6}) {
                out[base + 0] = m[0] * in[base] + m[4] * in[base + 1] + m[8] * in[base + 2];
                out[base + 1] = m[1] * in[base] + m[5] * in[base + 1] + m[9] * in[base + 2];
                out[base + 2] = m[2] * in[base] + m[6] * in[base + 1] + m[10] * in[base + 2];
            }
            out[9] = in[9];
        }
        benchmark::DoNotOptimize(d.destination.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}
BENCHMARK(BM_BareBlendLoop);

}  // namespace

int main(int argc, char** argv) {
    // Target: at most 1.5 against the bare loop.
    return Bench::RunWithRatios(argc, argv, {
        {"skinning / bare blend loop", "BM_DeformVerticesOnCPU", "BM_BareBlendLoop"},
    });
}
