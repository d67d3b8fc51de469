// The legacy particles' per-frame pass over a full emitter (16,250
// particles): the animator's aging, colouring and motion plus the renderer's
// billboard quads, against a memcpy of the same 2,340,000 vertex bytes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Particles/ParticlesModule.h"
#include "bench/BenchEngine.h"

namespace {

constexpr size_t kParticles = kMaxLegacyParticles;
constexpr size_t kVertexBytes = kParticles * 4 * sizeof(LegacyParticleVertex);
static_assert(kVertexBytes == 2340000);

struct Legacy {
    ParticleEmitter* emitter;
    ParticleAnimator* animator;
    ParticleRenderer* renderer;
};

Legacy& Make() {
    static Legacy legacy = [] {
        Orvan::GameObject* object = CreateGameObjectWithComponents(
            "Bench", {"Transform", "EllipsoidParticleEmitter", "ParticleAnimator", "ParticleRenderer"});
        Legacy l;
        l.emitter = static_cast<ParticleEmitter*>(object->FindComponentDerivedFrom(kClassParticleEmitter));
        l.animator = object->QueryComponent<ParticleAnimator>();
        l.renderer = object->QueryComponent<ParticleRenderer>();
        l.animator->force = Vector3f(0, -1, 0);
        l.animator->damping = 0.9f;
        l.renderer->m_XTile = 4;
        l.renderer->m_YTile = 2;
        l.renderer->BuildUVFrames();
        ParticleArray& particles = l.emitter->GetParticles();
        particles.resize(kParticles);
        for (size_t i = 0; i < kParticles; ++i) {
            const float f = float(i);
            Particle& p = particles[i];
            p.position = Vector3f(std::sin(f), std::cos(f), -5.0f - 0.001f * f);
            p.velocity = Vector3f(0.1f * std::cos(f), 1.0f, 0.0f);
            p.size = 0.5f;
            p.rotation = 0.0f;
            p.angularVelocity = 0.0f;
            p.energy = p.startEnergy = 1e9f;  // none dies while measured
            p.color = ColorRGBA32(255, 255, 255, 255);
        }
        return l;
    }();
    return legacy;
}

void BM_LegacyAnimateAndQuads(benchmark::State& state) {
    Legacy& l = Make();
    std::vector<LegacyParticleVertex> vertices(kParticles * 4);
    Matrix4x4f view;
    view.SetIdentity();
    for (auto _ : state) {
        l.animator->UpdateParticles(l.emitter->GetParticles(), l.emitter->GetInfo(), 0.0001f);
        l.renderer->BuildQuads(*l.emitter, view, Vector3f(0, 0, 0), 10.0f, false, 100.0f, Vector3f(0, 0, 1),
                               vertices.data());
        benchmark::DoNotOptimize(vertices.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kVertexBytes));
}
BENCHMARK(BM_LegacyAnimateAndQuads);

void BM_MemcpyVertexBytes(benchmark::State& state) {
    std::vector<unsigned char> from(kVertexBytes, 1), to(kVertexBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kVertexBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kVertexBytes));
}
BENCHMARK(BM_MemcpyVertexBytes);

}  // namespace

int main(int argc, char** argv) {
    GetModuleRegistry().Register(&RegisterParticlesModule);
    // Target: at most 4 against the memcpy.
    return Bench::RunWithRatios(argc, argv, {
        {"legacy animate and quads / memcpy", "BM_LegacyAnimateAndQuads", "BM_MemcpyVertexBytes"},
    });
}
