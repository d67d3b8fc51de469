// One simulation step of a 10,000-particle system (gravity, ageing and
// integration) against a bare loop doing that arithmetic over plain arrays;
// writing 5333 billboard quads against a bare loop computing the same corners.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Particles/ParticleGeometry.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticlesModule.h"
#include "bench/BenchEngine.h"

namespace {

constexpr size_t kParticles = 10000;
constexpr size_t kQuads = 5333;
constexpr float kStep = 0.02f;

bool Gravity(Vector3f& g) {
    g = Vector3f(0, -9.81f, 0);
    return true;
}

void Fill(ParticleStorage& p, size_t n) {
    p.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const float f = float(i);
        p.position[i] = Vector3f(std::sin(f), std::cos(f), 0.001f * f);
        p.velocity[i] = Vector3f(0.1f * std::cos(f), 1.0f, 0.0f);
        p.moduleVelocity[i] = Vector3f(0, 0, 0);
        p.rotation[i] = 0.01f * f;
        p.sizes[i] = 0.5f;
        p.color[i] = ColorRGBA32(255, 255, 255, 255);
        p.seed[i] = uint32_t(i);
        p.lifetime[i] = p.initialLifetime[i] = 1e9f;  // none dies while measured
    }
}

void BM_ParticleSystemStep(benchmark::State& state) {
    static ParticleSystem* system = [] {
        Orvan::GameObject* object = CreateGameObjectWithComponents("Bench", {"ParticleSystem"});
        ParticleSystem* s = object->QueryComponent<ParticleSystem>();
        s->GetEmissionModule().enabled = false;
        s->GetInitialModule().gravityModifier = 1.0f;
        s->GetInitialModule().maxNumParticles = int32_t(kParticles);
        s->GetSettings().moveWithTransform = false;
        s->Play(false);
        return s;
    }();
    SetParticleGravitySource(&Gravity);
    Fill(system->GetParticles(), kParticles);
    for (auto _ : state) {
        system->Advance(false, false, 0, kStep);
        benchmark::DoNotOptimize(system->GetParticles().position.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kParticles));
}
BENCHMARK(BM_ParticleSystemStep);

// Gravity into the velocities, module velocities cleared, ageing, then the
// positions moved, over plain arrays.
void BM_BareStepLoop(benchmark::State& state) {
    std::vector<float> position(kParticles * 3), velocity(kParticles * 3), moduleVelocity(kParticles * 3),
        lifetime(kParticles, 1e9f);
    for (size_t i = 0; i < kParticles; ++i) velocity[i * 3 + 1] = 1.0f;
    const float g[3] = {0.0f, -9.81f, 0.0f};
    for (auto _ : state) {
        for (size_t i = 0; i < kParticles; ++i)
            for (int c = 0; c < 3; ++c) velocity[i * 3 + size_t(c)] += g[c] * kStep;
        for (size_t i = 0; i < kParticles * 3; ++i) moduleVelocity[i] = 0.0f;
        size_t alive = kParticles;
        for (size_t i = 0; i < alive;) {
            lifetime[i] -= kStep;
            if (lifetime[i] < 0.0f) {
                lifetime[i] = lifetime[--alive];
                continue;
            }
            ++i;
        }
        for (size_t i = 0; i < alive * 3; ++i) position[i] += (velocity[i] + moduleVelocity[i]) * kStep;
        benchmark::DoNotOptimize(position.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kParticles));
}
BENCHMARK(BM_BareStepLoop);

struct QuadData {
    ParticleStorage particles;
    std::vector<uint32_t> colors = std::vector<uint32_t>(kQuads, 0xFFFFFFFFu);
    std::vector<float> sizes = std::vector<float>(kQuads, 0.5f);
    ParticleRenderArrays arrays;
    std::vector<ParticleQuadVertex> out = std::vector<ParticleQuadVertex>(kQuads * 4);
    QuadData() {
        Fill(particles, kQuads);
        arrays.colors = colors.data();
        arrays.sizes = sizes.data();
        arrays.count = kQuads;
    }
};

QuadData& Quads() {
    static QuadData data;
    return data;
}

void BM_WriteBillboardQuads(benchmark::State& state) {
    QuadData& d = Quads();
    Matrix4x4f view, world;
    view.SetTR(Vector3f(0, -1, 10), Quaternionf(0, 0, 0, 1));
    world.SetIdentity();
    ParticleQuadParameters params;
    params.Prepare(view, world, kParticleRenderBillboard, 1.0f);
    for (auto _ : state) {
        WriteParticleQuads(params, d.particles, d.arrays, 0, kQuads, d.out.data());
        benchmark::DoNotOptimize(d.out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kQuads));
}
BENCHMARK(BM_WriteBillboardQuads);

// The same corners written plainly: the centre into view space, sin and cos
// of the rotation, four 52-byte vertices.
void BM_BareQuadLoop(benchmark::State& state) {
    QuadData& d = Quads();
    Matrix4x4f view;
    view.SetTR(Vector3f(0, -1, 10), Quaternionf(0, 0, 0, 1));
    for (auto _ : state) {
        ParticleQuadVertex* v = d.out.data();
        for (size_t i = 0; i < kQuads; ++i, v += 4) {
            const Vector3f p = view.MultiplyPoint3(d.particles.position[i]);
            const float h = 0.5f * d.sizes[i];
            const float s = std::sin(d.particles.rotation[i]), c = std::cos(d.particles.rotation[i]);
            const Vector3f a(s - c, s + c, 0), b(s + c, c - s, 0);
            const Vector3f corners[4] = {p + h * a, p + h * b, p - h * a, p - h * b};
            const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            for (int k = 0; k < 4; ++k) {
                v[k].position = corners[k];
                v[k].normal = Vector3f(0, 0, 1);
                v[k].color = d.colors[i];
                v[k].uv[0] = uv[k][0];
                v[k].uv[1] = uv[k][1];
                v[k].tangent[0] = uv[k][0];
                v[k].tangent[1] = uv[k][1];
                v[k].tangent[2] = 0.0f;
                v[k].tangent[3] = 0.0f;
            }
        }
        benchmark::DoNotOptimize(d.out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kQuads));
}
BENCHMARK(BM_BareQuadLoop);

}  // namespace

int main(int argc, char** argv) {
    GetModuleRegistry().Register(&RegisterParticlesModule);
    // Targets: at most 2 against each bare loop.
    return Bench::RunWithRatios(argc, argv, {
        {"particle step / bare step loop", "BM_ParticleSystemStep", "BM_BareStepLoop"},
        {"billboard quads / bare quad loop", "BM_WriteBillboardQuads", "BM_BareQuadLoop"},
    });
}
