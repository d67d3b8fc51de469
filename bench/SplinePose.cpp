// The track spline's pose along a curved spline of many nodes: the forward
// walk with a search cursor against the same distances answered from the
// start of the node list each time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <utility>

#include "Game/Track/Spline.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "bench/BenchEngine.h"
#include "bench/GameBench.h"

namespace {

using OrvanEngine::Vector3;


sr::Ref<OrvanEngine::GameObject> Make(const char* name) {
    Orvan::GameObject* native = CreateGameObjectWithComponents(name, {"Transform"});
    return sr::Ref<OrvanEngine::GameObject>(static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(native)));
}

constexpr int kNodes = 48;

// A Catmull-Rom spline winding through kNodes node objects.
sr::Ref<Game::Spline> Curved() {
    static sr::Ref<Game::Spline> spline = [] {
        sr::Ref<OrvanEngine::GameObject> owner = Make("Spline");
        sr::Ref<Game::Spline> made = owner->AddComponent<Game::Spline>();
        auto nodes = Game::Spline::NodeList::New();
        for (int i = 0; i < kNodes; ++i) {
            sr::Ref<OrvanEngine::GameObject> node = Make("Node");
            node->get_transform()->set_parent(owner->get_transform());
            node->get_transform()->set_position(Vector3(3.f * std::sin(0.7f * i), 0.5f * std::cos(0.3f * i), 5.f * i));
            nodes->Add(node->AddComponent<Game::SplineNode>());
        }
        made->set_Nodes(nodes);
        made->set_Interpolation(1);
        made->Invalidate();
        made->Rebuild();
        return made;
    }();
    return spline;
}

constexpr int kSteps = 256;

// One walk from start to end in kSteps rising distances.
template<class Query>
void Walk(benchmark::State& state, Query query) {
    sr::Ref<Game::Spline> spline = Curved();
    const float step = spline->get_Length() / kSteps;
    for (auto _ : state) {
        auto cursor = sr::New<Game::SplineSearchCursor>();
        for (int i = 0; i < kSteps; ++i) benchmark::DoNotOptimize(query(spline, cursor, step * i));
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
}

void BM_CurvedPoseWithCursor(benchmark::State& state) {
    Walk(state, [](const sr::Ref<Game::Spline>& spline, const sr::Ref<Game::SplineSearchCursor>& cursor,
                   float distance) { return spline->GetPose(cursor, distance); });
}
BENCHMARK(BM_CurvedPoseWithCursor);

void BM_CurvedPoseWithoutCursor(benchmark::State& state) {
    Walk(state, [](const sr::Ref<Game::Spline>& spline, const sr::Ref<Game::SplineSearchCursor>&,
                   float distance) { return spline->GetPose(distance); });
}
BENCHMARK(BM_CurvedPoseWithoutCursor);

}  // namespace

int main(int argc, char** argv) {
    if (!Bench::StartGameScripts()) return 1;
    return Bench::RunRatios(argc, argv, {{"curved pose, cursor over none", "BM_CurvedPoseWithCursor", "BM_CurvedPoseWithoutCursor"}});
}
