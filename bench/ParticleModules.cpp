// The particle modules' fast forms against the slow forms they replace, at
// random ages: a three-key curve through its two-piece cubic against the
// keyframe path of the same curve, and the colour module over a gradient's
// table (built once per call) against the gradient evaluated from its keys.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/Modules/ColorModule.h"
#include "Runtime/Particles/Modules/ModuleCurves.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/Particles/ParticlesModule.h"
#include "bench/BenchEngine.h"

namespace {

constexpr size_t kAges = 4096;
constexpr size_t kParticles = 100000;

std::vector<float> RandomAges(size_t n) {
    XorShift128 random(1234);
    std::vector<float> ages(n);
    for (float& a : ages) a = random.NextClosedFloat();
    return ages;
}

// A rise and fall over the normalised age: three keys, two pieces.
MinMaxCurve ThreeKeyCurve() {
    MinMaxCurve curve;
    const Keyframe keys[3] = {Keyframe(0.0f, 0.0f, 2.0f, 2.0f), Keyframe(0.5f, 1.0f, 0.0f, 0.0f),
                              Keyframe(1.0f, 0.2f, -1.0f, -1.0f)};
    curve.maxCurve.Assign(keys, keys + 3);
    curve.minMaxState = kMinMaxCurve;
    curve.Rebuild();
    return curve;
}

void BM_OptimizedCurve(benchmark::State& state) {
    const MinMaxCurve curve = ThreeKeyCurve();
    if (!curve.isOptimized) state.SkipWithError("the curve has no two-piece form");
    const std::vector<float> ages = RandomAges(kAges);
    for (auto _ : state) {
        float sum = 0.0f;
        for (float t : ages) sum += curve.optimizedMax.Evaluate(t);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kAges));
}
BENCHMARK(BM_OptimizedCurve);

void BM_KeyframeCurve(benchmark::State& state) {
    MinMaxCurve curve = ThreeKeyCurve();
    const std::vector<float> ages = RandomAges(kAges);
    for (auto _ : state) {
        float sum = 0.0f;
        for (float t : ages) sum += curve.maxCurve.Evaluate(t) * curve.scalar;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kAges));
}
BENCHMARK(BM_KeyframeCurve);

// 100,000 particles at random ages under a gradient of four colour and three alpha keys.
struct ColourFixture {
    ColourFixture() {
        Gradient& g = module.gradient.maxGradient;
        g.m_NumColorKeys = 4;
        g.m_NumAlphaKeys = 3;
        const ColorRGBA32 keys[4] = {ColorRGBA32(255, 40, 0, 255), ColorRGBA32(255, 200, 0, 255),
                                        ColorRGBA32(80, 255, 60, 255), ColorRGBA32(0, 60, 255, 255)};
        const uint16_t colourTimes[4] = {0, 20000, 45000, 65535};
        const uint16_t alphaTimes[3] = {0, 40000, 65535};
        const uint8_t alphas[3] = {255, 200, 0};
        for (int k = 0; k < 4; ++k) {
            g.m_Keys[k] = keys[k];
            g.m_ColorTimes[k] = colourTimes[k];
        }
        for (int k = 0; k < 3; ++k) {
            g.m_Keys[k].a = alphas[k];
            g.m_AlphaTimes[k] = alphaTimes[k];
        }
        module.gradient.minMaxState = kMinMaxCurve;
        module.enabled = true;
        const std::vector<float> ages = RandomAges(kParticles);
        particles.resize(kParticles);
        for (size_t i = 0; i < kParticles; ++i) {
            particles.initialLifetime[i] = 2.0f;
            particles.lifetime[i] = 2.0f * (1.0f - ages[i]);
            particles.seed[i] = uint32_t(i);
        }
        start.assign(kParticles, 0xC0FFFFFFu);
        colours.resize(kParticles);
    }
    ColorModule module;
    ParticleStorage particles;
    std::vector<uint32_t> start, colours;
};

ColourFixture& Colours() {
    static ColourFixture fixture;
    return fixture;
}

void BM_ColorModuleTable(benchmark::State& state) {
    ColourFixture& f = Colours();
    for (auto _ : state) {
        f.colours = f.start;
        f.module.Update(f.particles, f.colours.data(), 0, kParticles);
        benchmark::DoNotOptimize(f.colours.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kParticles));
}
BENCHMARK(BM_ColorModuleTable);

void BM_ColorDirectGradient(benchmark::State& state) {
    ColourFixture& f = Colours();
    const Gradient& g = f.module.gradient.maxGradient;
    // The module's own loop with the gradient evaluated from its keys.
    const float* start = f.particles.initialLifetime.data();
    const float* left = f.particles.lifetime.data();
    for (auto _ : state) {
        f.colours = f.start;
        for (size_t i = 0; i < kParticles; ++i) {
            const float t = start[i] > 0.0f ? (start[i] - left[i]) / start[i] : 1.0f;
            const uint32_t u = GradientTime(t);
            f.colours[i] = ParticleModuleDetail::MultiplyPacked(f.colours[i], EvaluateGradientDirect(g, u));
        }
        benchmark::DoNotOptimize(f.colours.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kParticles));
}
BENCHMARK(BM_ColorDirectGradient);

}  // namespace

int main(int argc, char** argv) {
    GetModuleRegistry().Register(&RegisterParticlesModule);
    // Targets: the keyframe path at least 3 times the two-piece form's time,
    // the direct gradient at least 2 times the table's.
    return Bench::RunWithRatios(argc, argv, {
        {"keyframe curve / two-piece curve", "BM_KeyframeCurve", "BM_OptimizedCurve"},
        {"direct gradient / colour module table", "BM_ColorDirectGradient", "BM_ColorModuleTable"},
    });
}
