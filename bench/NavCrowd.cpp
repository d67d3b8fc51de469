// One crowd tick of 400 members walking across a 16 × 16-tile mesh: the
// member pipeline in job slices on 3 workers against the same tick with no
// worker, in the same run; the baseline is the same tick on the calling
// thread alone. The 3-worker figure is skipped on a machine with fewer than
// 2 cores. The speed-up is reported as a ratio (goal at least 1.3) and is
// never a failure: on a busy machine the workers may find no free core.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "Runtime/Core/Threads/JobScheduler.h"
#include "Runtime/NavMesh/EngineServices/NavEngineServices.h"
#include "Runtime/NavMesh/Library/CrowdManager.h"
#include "Tools/DataBuilder/NavTiles/NavTileWriter.h"
#include "bench/BenchEngine.h"

namespace {

constexpr int kTiles = 16;
constexpr int kMembers = 400;
constexpr float kTileSize = 10.0f;
constexpr int kTicksPerLeg = 300;

struct CrowdScene {
    dtNavMesh* mesh = nullptr;
    dtCrowdManager crowd;
    std::vector<float> from, to;
    int ticks = 0;

    CrowdScene() {
        dtMeshSetup setup{};
        setup.tileWidth = setup.tileHeight = kTileSize;
        setup.maxTiles = kTiles * kTiles;
        setup.maxPolygons = 16;
        std::vector<std::vector<unsigned char>> tiles;
        for (int y = 0; y < kTiles; ++y)
            for (int x = 0; x < kTiles; ++x) tiles.push_back(WriteNavTile(MakeQuadTile(setup, x, y, 2), setup));
        std::vector<unsigned char> blob = WriteNavTileSet(setup, tiles);
        mesh = dtNavMesh::create();
        mesh->loadTileSet(blob.data(), blob.size());
        crowd.setup(kMembers, 2000);
        crowd.attachNavMesh(mesh, 0.5f);
        const float extent = kTiles * kTileSize;
        for (int i = 0; i < kMembers; ++i) {
            const float x = 2.0f + (i % 20) * (extent - 4) / 19, z = 2.0f + (i / 20) * 1.5f;
            from.insert(from.end(), {x, 0, z});
            to.insert(to.end(), {extent - x, 0, extent - z});
            dtCrowdMemberSettings s;
            s.radius = 0.4f;
            s.maxSpeed = 3.0f;
            s.maxAcceleration = 8.0f;
            s.updateFlags = DT_CROWD_AVOID | DT_CROWD_BRAKE;
            s.avoidanceQuality = static_cast<uint8_t>(i % 5);
            int index = -1;
            crowd.addMember(&index, &from[i * 3], s);
        }
        orderAll(to);
    }
    ~CrowdScene() {
        crowd.release();
        dtNavMesh::destroy(mesh);
    }
    void orderAll(const std::vector<float>& targets) {
        const float ext[3] = {1, 2, 1};
        dtQueryFilter filter;
        for (int i = 0; i < kMembers; ++i) {
            dtPolyHandle poly = 0;
            float nearest[3];
            crowd.mainQuery()->findNearestPoly(&targets[i * 3], ext, filter, &poly, nearest);
            crowd.orderMoveTo(i, poly, nearest);
        }
    }
    void tick() {
        crowd.tick(nullptr, 1.0f / 30);
        if (++ticks % kTicksPerLeg == 0) orderAll((ticks / kTicksPerLeg) % 2 ? from : to);
    }
};

void RunTicks(benchmark::State& state, JobScheduler* scheduler) {
    InstallNavigationEngineServices(scheduler);
    {
        CrowdScene scene;
        for (int i = 0; i < 30; ++i) scene.tick();  // paths planned, members under way
        for (auto _ : state) scene.tick();
        state.counters["slices"] = scene.crowd.lastSliceCount();
    }
    dtCrowdManager::destroyJobQueries();
    RemoveNavigationEngineServices();
}

void BM_CrowdTickNoWorkers(benchmark::State& state) {
    JobScheduler serial(0, 16);
    RunTicks(state, &serial);
}
BENCHMARK(BM_CrowdTickNoWorkers)->Unit(benchmark::kMillisecond)->Iterations(600)->UseRealTime();

void BM_CrowdTick3Workers(benchmark::State& state) {
    JobScheduler workers(3, 16);
    RunTicks(state, &workers);
}

}  // namespace

int main(int argc, char** argv) {
    const bool multiCore = std::thread::hardware_concurrency() >= 2;
    if (multiCore) benchmark::RegisterBenchmark("BM_CrowdTick3Workers", &BM_CrowdTick3Workers)->Unit(benchmark::kMillisecond)->Iterations(600)->UseRealTime();
    else std::printf("BM_CrowdTick3Workers skipped: fewer than 2 cores\n");
    if (!Bench::StartEngine()) return 1;
    return Bench::RunRatios(argc, argv, {{"crowd tick speed-up, no workers over 3 workers (goal at least 1.3)",
                        "BM_CrowdTickNoWorkers/iterations:600/real_time", "BM_CrowdTick3Workers/iterations:600/real_time"}});
}
