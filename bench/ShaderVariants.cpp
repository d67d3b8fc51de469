// Keyword-variant selection: a program's cached lookup of the variant for
// the enabled keywords against scoring every variant, over the same 32
// variants and the same masks, the way each draw asks. Target: the cached
// lookup at least 3 times faster (the ratio printed is scoring / cached).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Shaders/Tintwork/Program.h"
#include "bench/BenchEngine.h"

namespace {

constexpr int kVariantCount = 32;
constexpr int kMaskCount = 16;  // distinct keyword sets a frame draws with

class BenchGpuProgram : public GpuProgram {};

struct Fixture {
    Tintwork::Program* program = nullptr;
    std::vector<uint64_t> masks;

    Fixture() {
        program = ORVAN_NEW(Tintwork::Program, kMemShader, kVariantCount, 1);
        // Variants over five keyword groups, as lighting and shadow keywords
        // combine: one or two bits of the first 12 keywords each.
        for (int i = 0; i < kVariantCount; ++i) {
            const uint64_t mask = (uint64_t(1) << (i % 12)) | (i >= 12 ? uint64_t(1) << (12 + i % 5) : 0);
            program->AddSubProgram(
                ORVAN_NEW(Tintwork::SubProgram, kMemShader, ORVAN_NEW(BenchGpuProgram, kMemShader)), mask);
        }
        std::mt19937_64 random(42);
        for (int i = 0; i < kMaskCount; ++i) masks.push_back(random() & 0x1FFFF);
        for (uint64_t m : masks) program->GetMatchingSubProgram(m);  // warm the cache
    }
};

Fixture& GetFixture() {
    static Fixture fixture;
    return fixture;
}

void BM_GetMatchingSubProgramCached(benchmark::State& state) {
    Fixture& f = GetFixture();
    for (auto _ : state) {
        uintptr_t sum = 0;
        for (uint64_t m : f.masks) sum += reinterpret_cast<uintptr_t>(f.program->GetMatchingSubProgram(m));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kMaskCount);
}
BENCHMARK(BM_GetMatchingSubProgramCached);

void BM_FindBestVariant(benchmark::State& state) {
    Fixture& f = GetFixture();
    for (auto _ : state) {
        uintptr_t sum = 0;
        for (uint64_t m : f.masks) sum += reinterpret_cast<uintptr_t>(f.program->FindBestVariant(m));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kMaskCount);
}
BENCHMARK(BM_FindBestVariant);

}  // namespace

int main(int argc, char** argv) {
    // Target: at least 3.
    return Bench::RunWithRatios(argc, argv, {
        {"scoring all variants / cached lookup", "BM_FindBestVariant", "BM_GetMatchingSubProgramCached"},
    });
}
