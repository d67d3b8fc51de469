// Instance-ID lookup: the engine's dense instance-ID map against
// std::unordered_map, over the same runtime IDs looked up in the same
// shuffled order, with objects allocated between the entries as the engine
// allocates them. The main figure holds the hash fixed (the engine's), so
// it compares the containers; the standard hash is measured as well: it
// maps consecutive IDs to consecutive buckets without a single collision,
// which no spreading hash can match on this one pattern.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "Runtime/Core/Objects/InstanceIDMap.h"
#include "bench/BenchEngine.h"

namespace {

constexpr int kObjectCount = 50000;

struct Fixture {
    std::vector<int32_t> ids;
    std::vector<int32_t> lookups;
    std::vector<char*> objects;
    InstanceIDMap* dense = nullptr;
    std::unordered_map<int32_t, Object*, JenkinsIntegerHasher> sameHash;
    std::unordered_map<int32_t, Object*> standard;

    Fixture() {
        dense = new InstanceIDMap();
        for (int i = 0; i < kObjectCount; ++i) {
            const int32_t id = -12 - 2 * i;  // runtime IDs as the engine gives them out
            // Stands in for an engine object of a typical size.
            objects.push_back(new char[160]);
            auto* object = reinterpret_cast<Object*>(objects.back());
            ids.push_back(id);
            dense->Insert(id, object);
            sameHash.emplace(id, object);
            standard.emplace(id, object);
        }
        lookups = ids;
        std::mt19937 random(12345);
        std::shuffle(lookups.begin(), lookups.end(), random);
    }
};

Fixture& GetFixture() {
    static Fixture fixture;
    return fixture;
}

void BM_DenseInstanceIDMap(benchmark::State& state) {
    Fixture& f = GetFixture();
    for (auto _ : state) {
        uintptr_t sum = 0;
        for (int32_t id : f.lookups) sum += reinterpret_cast<uintptr_t>(f.dense->Find(id));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(f.lookups.size()));
}
BENCHMARK(BM_DenseInstanceIDMap);

template <class Map>
void LookUpAll(benchmark::State& state, const Map& map) {
    Fixture& f = GetFixture();
    for (auto _ : state) {
        uintptr_t sum = 0;
        for (int32_t id : f.lookups) {
            auto it = map.find(id);
            sum += reinterpret_cast<uintptr_t>(it != map.end() ? it->second : nullptr);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(f.lookups.size()));
}

void BM_StdUnorderedMapSameHash(benchmark::State& state) { LookUpAll(state, GetFixture().sameHash); }
BENCHMARK(BM_StdUnorderedMapSameHash);

void BM_StdUnorderedMapStandardHash(benchmark::State& state) { LookUpAll(state, GetFixture().standard); }
BENCHMARK(BM_StdUnorderedMapStandardHash);

}  // namespace

int main(int argc, char** argv) {
    // Target: at least 2 (the dense map twice as fast as the node-based map).
    return Bench::RunWithRatios(argc, argv, {
        {"unordered_map (same hash) / dense map", "BM_StdUnorderedMapSameHash", "BM_DenseInstanceIDMap"},
        {"unordered_map (standard hash) / dense map", "BM_StdUnorderedMapStandardHash", "BM_DenseInstanceIDMap"},
    });
}
