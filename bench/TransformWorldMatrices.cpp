// World matrices of a 10,000-transform hierarchy through the transform
// caches, against bare loops producing the same matrices from the same
// local values: one building each local matrix and multiplying it on, one
// running the transforms' own fused kernel (parent times position, rotation
// and scale in one step) over contiguous arrays, and one doing only the
// multiplications of prebuilt local matrices.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/MatrixKernels.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "bench/BenchEngine.h"

namespace {

constexpr int kTransformCount = 10000;

// A four-way tree in creation order: every parent comes before its children.
struct Hierarchy {
    std::vector<Transform*> transforms;
    std::vector<int> parents;
    std::vector<Vector3f> positions, scales;
    std::vector<Quaternionf> rotations;
    std::vector<Matrix4x4f> locals;
    std::vector<Matrix4x4f> worlds;

    Hierarchy() {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        for (int i = 0; i < kTransformCount; ++i) {
            auto* t = static_cast<Transform*>(Object::CreateByClassID(kClassTransform));
            t->Reset();
            const int parent = i == 0 ? -1 : (i - 1) / 4;
            const Vector3f position(unit(random), unit(random), unit(random));
            const Quaternionf rotation = EulerToQuaternion(Vector3f(unit(random), unit(random), unit(random)));
            // Every fifth level scales: the matrices take both local forms.
            const Vector3f scale = i % 5 == 0 ? Vector3f(1.0f, 1.5f, 0.75f) : Vector3f(1.0f, 1.0f, 1.0f);
            t->SetLocalTRS(position, rotation, scale);
            if (parent >= 0) t->SetParent(transforms[size_t(parent)], 0);
            transforms.push_back(t);
            parents.push_back(parent);
            positions.push_back(position);
            rotations.push_back(t->GetLocalRotation());
            scales.push_back(scale);
            Matrix4x4f local;
            if (t->GetLocalScaleType() == NoScale)
                local.SetTR(position, t->GetLocalRotation());
            else
                local.SetTRS(position, t->GetLocalRotation(), scale);
            locals.push_back(local);
        }
        worlds.resize(locals.size());
    }
};

Hierarchy& GetHierarchy() {
    static Hierarchy hierarchy;
    return hierarchy;
}

void BM_TransformHierarchyWorldMatrices(benchmark::State& state) {
    Hierarchy& h = GetHierarchy();
    Matrix4x4f out;
    for (auto _ : state) {
        state.PauseTiming();
        h.transforms[0]->InvalidateCacheRecursive();
        state.ResumeTiming();
        for (Transform* t : h.transforms) {
            t->GetLocalToWorldMatrix(out);
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetItemsProcessed(state.iterations() * kTransformCount);
}
BENCHMARK(BM_TransformHierarchyWorldMatrices);

// The same matrices from the same local values: build each local matrix and
// multiply it onto its parent's world matrix.
void BM_BareLoopFromLocalValues(benchmark::State& state) {
    Hierarchy& h = GetHierarchy();
    for (auto _ : state) {
        for (size_t i = 0; i < h.locals.size(); ++i) {
            Matrix4x4f local;
            if (h.scales[i].x == 1.0f && h.scales[i].y == 1.0f && h.scales[i].z == 1.0f)
                local.SetTR(h.positions[i], h.rotations[i]);
            else
                local.SetTRS(h.positions[i], h.rotations[i], h.scales[i]);
            const int parent = h.parents[i];
            if (parent < 0)
                h.worlds[i] = local;
            else
                MultiplyMatrices4x4(h.worlds[size_t(parent)], local, h.worlds[i]);
        }
        benchmark::DoNotOptimize(h.worlds.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTransformCount);
}
BENCHMARK(BM_BareLoopFromLocalValues);

// The kernel the transforms use, over the same values laid out in arrays:
// what the hierarchy's bookkeeping adds is the difference.
void BM_BareLoopFusedKernel(benchmark::State& state) {
    Hierarchy& h = GetHierarchy();
    for (auto _ : state) {
        for (size_t i = 0; i < h.locals.size(); ++i) {
            const bool scaled = !(h.scales[i].x == 1.0f && h.scales[i].y == 1.0f && h.scales[i].z == 1.0f);
            const int parent = h.parents[i];
            if (parent < 0)
                h.worlds[i] = h.locals[i];
            else
                MultiplyMatrixByTRS(h.worlds[size_t(parent)].GetPtr(), h.positions[i].GetPtr(), h.rotations[i].GetPtr(),
                                    scaled ? h.scales[i].GetPtr() : nullptr, h.worlds[i].GetPtr());
        }
        benchmark::DoNotOptimize(h.worlds.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTransformCount);
}
BENCHMARK(BM_BareLoopFusedKernel);

// Only the multiplications, over local matrices built beforehand.
void BM_BareLoopMultiplyOnly(benchmark::State& state) {
    Hierarchy& h = GetHierarchy();
    for (auto _ : state) {
        for (size_t i = 0; i < h.locals.size(); ++i) {
            const int parent = h.parents[i];
            if (parent < 0)
                h.worlds[i] = h.locals[i];
            else
                MultiplyMatrices4x4(h.worlds[size_t(parent)], h.locals[i], h.worlds[i]);
        }
        benchmark::DoNotOptimize(h.worlds.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTransformCount);
}
BENCHMARK(BM_BareLoopMultiplyOnly);

}  // namespace

int main(int argc, char** argv) {
    // Targets: at most 2 against the loop that builds the same local
    // matrices, at most 1.5 against the same fused kernel over arrays.
    return Bench::RunWithRatios(argc, argv, {
        {"transforms / bare loop", "BM_TransformHierarchyWorldMatrices", "BM_BareLoopFromLocalValues"},
        {"transforms / fused-kernel loop (goal at most 1.5)", "BM_TransformHierarchyWorldMatrices", "BM_BareLoopFusedKernel"},
        {"transforms / multiply-only loop", "BM_TransformHierarchyWorldMatrices", "BM_BareLoopMultiplyOnly"},
    });
}
