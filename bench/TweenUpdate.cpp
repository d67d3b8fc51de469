// The Panelkit tween engine moving 500 position tweens (ping-pong, so none
// ends) through the engine's update pass, a frame of real time apart,
// against a bare loop that advances the same 500 factors by the same
// ping-pong rule, mixes the same two ends and writes the same transforms'
// local positions. Target: the update pass at most 1.5 of the bare loop.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Kits/Panelkit/Tweens/TweenPosition.h"
#include "Runtime/Core/Objects/BehaviourManager.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "bench/BenchEngine.h"
#include "bench/GameBench.h"
#include "tests/Runtime/Scripting/ScriptFrameClock.h"

namespace {

using OrvanEngine::Vector3;

constexpr int kTweens = 500;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr float kDuration = 0.75f;

sr::Ref<OrvanEngine::Transform> MakeTransform(const char* name) {
    Orvan::GameObject* native = CreateGameObjectWithComponents(name, {"Transform"});
    return sr::Ref<OrvanEngine::GameObject>(static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(native)))
        ->get_transform();
}

Vector3 From(int i) { return Vector3(float(i % 20) * 10.f, float(i / 20) * 10.f, 0.f); }
Vector3 To(int i) { return From(i) + Vector3(40.f, 25.f, 0.f); }

scriptingtest::ScriptFrameClock& Clock() {
    static scriptingtest::ScriptFrameClock clock;
    return clock;
}

void BM_TweenUpdatePass(benchmark::State& state) {
    static std::vector<sr::Ref<Panelkit::TweenPosition>> tweens = [] {
        std::vector<sr::Ref<Panelkit::TweenPosition>> made;
        for (int i = 0; i < kTweens; ++i) {
            sr::Ref<Panelkit::TweenPosition> tween =
                MakeTransform("Tweened")->get_gameObject()->AddComponent<Panelkit::TweenPosition>();
            tween->from = From(i);
            tween->to = To(i);
            tween->duration = kDuration;
            tween->style = Panelkit::TweenStyle::PingPong;
            made.push_back(tween);
        }
        return made;
    }();
    for (const auto& tween : tweens) tween->set_enabled(true);
    Clock().RunFrame(kFrameSeconds);
    GetBehaviourManager().Update();  // each tween's first frame
    for (auto _ : state) {
        state.PauseTiming();
        Clock().RunFrame(kFrameSeconds);
        state.ResumeTiming();
        GetBehaviourManager().Update();
    }
    // Off for the bare loop: the tweens would be updated by nobody, but a
    // disabled behaviour leaves the update list.
    for (const auto& tween : tweens) tween->set_enabled(false);
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenUpdatePass);

void BM_BarePingPongLoop(benchmark::State& state) {
    struct Eased {
        sr::Ref<OrvanEngine::Transform> transform;
        Vector3 from, to;
        float factor = 0.f;
        int direction = 1;
    };
    static std::vector<Eased> eased = [] {
        std::vector<Eased> made(kTweens);
        for (int i = 0; i < kTweens; ++i) {
            made[size_t(i)].transform = MakeTransform("Eased");
            made[size_t(i)].from = From(i);
            made[size_t(i)].to = To(i);
        }
        return made;
    }();
    const float step = float(kFrameSeconds) / kDuration;
    for (auto _ : state) {
        for (Eased& e : eased) {
            float unfolded = std::fmod((e.direction > 0 ? e.factor : 2.f - e.factor) + step, 2.f);
            e.direction = unfolded <= 1.f ? 1 : -1;
            e.factor = unfolded <= 1.f ? unfolded : 2.f - unfolded;
            const float t = std::fmin(std::fmax(e.factor, 0.f), 1.f);
            e.transform->set_localPosition(e.from * (1.f - t) + e.to * t);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_BarePingPongLoop);

}  // namespace

int main(int argc, char** argv) {
    if (!Bench::StartGameScripts()) return 1;
    Clock().Start(kFrameSeconds);
    benchmark::Initialize(&argc, argv);
    Bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("the tween engine's update of 500 tweens / a bare loop of the same easing (target at most 1.5)",
                        "BM_TweenUpdatePass", "BM_BarePingPongLoop");
    benchmark::Shutdown();
    Clock().Stop();
    return 0;
}
