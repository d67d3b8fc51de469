// Skin matrices of 64 bones from an evaluated global skeleton pose, against
// a bare loop normalising the same rotations and building the same matrices.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "Runtime/Animation/KinetraAnimation.h"
#include "Runtime/Animation/Kinetra/Skeleton.h"
#include "bench/BenchEngine.h"

namespace {

using namespace kinetra;

constexpr int kBones = 64;

struct PoseData {
    memory::ChainedAllocator allocator{1 << 16};
    SkeletonPose* pose = nullptr;
    std::vector<uint16_t> indices;
    std::vector<Matrix4x4f> output = std::vector<Matrix4x4f>(kBones);

    PoseData() {
        std::mt19937 random(5);
        std::uniform_real_distribution<float> unit(-1.f, 1.f);
        pose = CreateSkeletonPose(kBones, allocator);
        for (int i = 0; i < kBones; ++i) {
            xform& x = pose->m_X.Get()[i];
            x.t = {unit(random), unit(random), unit(random), 0};
            x.q = {unit(random), unit(random), unit(random), unit(random)};  // as blends leave them
            x.s = {1 + 0.1f * unit(random), 1, 1, 1};
            indices.push_back(uint16_t((i * 37) % kBones));
        }
    }
};

void BM_CalculateSkinMatrices(benchmark::State& state) {
    PoseData data;
    for (auto _ : state) {
        SkinMatricesFromPose(*data.pose, data.indices.data(), kBones, data.output.data());
        benchmark::DoNotOptimize(data.output.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBones);
}
BENCHMARK(BM_CalculateSkinMatrices);

void BM_BareNormalizeAndSetTRS(benchmark::State& state) {
    PoseData data;
    for (auto _ : state) {
        const xform* x = data.pose->m_X.Get();
        for (int i = 0; i < kBones; ++i) {
            const xform& b = x[data.indices[size_t(i)]];
            const float r = 1.0f / std::sqrt(b.q.x * b.q.x + b.q.y * b.q.y + b.q.z * b.q.z + b.q.w * b.q.w);
            data.output[size_t(i)].SetTRS(Vector3f(b.t.x, b.t.y, b.t.z),
                                          Quaternionf(b.q.x * r, b.q.y * r, b.q.z * r, b.q.w * r),
                                          Vector3f(b.s.x, b.s.y, b.s.z));
        }
        benchmark::DoNotOptimize(data.output.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBones);
}
BENCHMARK(BM_BareNormalizeAndSetTRS);

}  // namespace

int main(int argc, char** argv) {
    // Target: at most 1.5 against the bare loop.
    return Bench::RunWithRatios(argc, argv, {
        {"skin matrices / bare normalise and SetTRS", "BM_CalculateSkinMatrices", "BM_BareNormalizeAndSetTRS"},
    });
}
