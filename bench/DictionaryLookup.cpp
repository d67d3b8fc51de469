// Script dictionary look-up by integer key: Dictionary<int, int> of the
// script runtime against std::unordered_map<int, int> over the same keys
// (scattered, as game tables keyed by IDs and hashes are), looked up in the
// same shuffled order, every one present.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "Platform/ScriptRuntime/Dictionary.h"
#include "bench/BenchEngine.h"

namespace {

constexpr int kKeyCount = 10000;
using ScriptDictionary = System::Collections::Generic::Dictionary<int32_t, int32_t>;

struct Fixture {
    std::vector<int32_t> lookups;
    sr::Ref<ScriptDictionary> script;
    std::unordered_map<int32_t, int32_t> standard;

    Fixture() : script(ScriptDictionary::New()) {
        std::mt19937 random(4242);
        std::uniform_int_distribution<int32_t> anyKey(INT32_MIN, INT32_MAX);
        while (static_cast<int>(lookups.size()) < kKeyCount) {
            const int32_t key = anyKey(random);
            if (!standard.emplace(key, int32_t(lookups.size())).second) continue;
            script->Add(key, int32_t(lookups.size()));
            lookups.push_back(key);
        }
        std::shuffle(lookups.begin(), lookups.end(), random);
    }
};

Fixture& GetFixture() {
    static Fixture fixture;
    return fixture;
}

void BM_ScriptDictionaryLookup(benchmark::State& state) {
    Fixture& f = GetFixture();
    const ScriptDictionary& map = *f.script;
    for (auto _ : state) {
        int64_t sum = 0;
        for (int32_t key : f.lookups) {
            int32_t value = 0;
            if (map.TryGetValue(key, value)) sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(f.lookups.size()));
}
BENCHMARK(BM_ScriptDictionaryLookup);

void BM_StdUnorderedMapLookup(benchmark::State& state) {
    Fixture& f = GetFixture();
    const auto& map = f.standard;
    for (auto _ : state) {
        int64_t sum = 0;
        for (int32_t key : f.lookups) {
            auto it = map.find(key);
            if (it != map.end()) sum += it->second;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(f.lookups.size()));
}
BENCHMARK(BM_StdUnorderedMapLookup);

}  // namespace

int main(int argc, char** argv) {
    // Target: at most 1.5 (the script dictionary within half again of the standard map).
    return Bench::RunWithRatios(argc, argv, {
        {"script Dictionary / unordered_map", "BM_ScriptDictionaryLookup", "BM_StdUnorderedMapLookup"},
    });
}
