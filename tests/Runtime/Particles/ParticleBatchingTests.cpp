// Particle renderers batched by the render loop share vertex chunks; the
// render manager finishes the frame's particle jobs before it refreshes the
// renderers.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoops/BatchRenderer.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Math/VertexChannels.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "tests/Runtime/Particles/DrawTestSupport.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Particles/ParticleSystemUpdate.h"
#include "tests/Runtime/Particles/ParticleTestSupport.h"

namespace {

using namespace particletest;

// A system holding `n` live particles in front of the camera.
std::unique_ptr<SystemHolder> SystemWith(size_t n) {
    auto holder = std::make_unique<SystemHolder>();
    ParticleStorage& p = holder->system->GetParticles();
    p.resize(n);
    for (size_t i = 0; i < n; ++i) {
        p.position[i] = Vector3f(0, 0, 5);
        p.velocity[i] = p.moduleVelocity[i] = Vector3f(0, 0, 0);
        p.sizes[i] = 1.0f;
        p.lifetime[i] = p.initialLifetime[i] = 1.0f;
    }
    return holder;
}

ChannelAssigns Positions() {
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    return channels;
}

TEST(ParticleBatching, RunsShareChunksWhileTheyFitOne) {
    struct Case {
        std::vector<size_t> counts;
        std::vector<uint32_t> chunkVertices;
        int batchedRenderers;  // in the one group of two or more, 0 when none
    };
    const Case cases[] = {
        {{3000, 2000, 1000}, {5000 * 4, 1000 * 4}, 2},
        // A set larger than a chunk draws alone in chunks of its own, in order.
        {{100, 6000, 200}, {100 * 4, 5333 * 4, 667 * 4, 200 * 4}, 0},
        {{5333, 1}, {5333 * 4, 1 * 4}, 0},
        // Renderers without particles are passed over.
        {{10, 0, 20}, {30 * 4}, 2},
    };
    const ChannelAssigns channels = Positions();
    for (const Case& c : cases) {
        DrawScope scope;
        std::vector<std::unique_ptr<SystemHolder>> systems;
        BatchRenderer batcher;
        Matrix4x4f identity;
        identity.SetIdentity();
        for (size_t n : c.counts) {
            systems.push_back(SystemWith(n));
            batcher.Add(systems.back()->object->QueryComponent<ParticleSystemRenderer>(), 0, &channels, identity, 0);
        }
        batcher.Flush();
        EXPECT_EQ(scope.device.chunks.drawn, c.chunkVertices) << c.counts.size() << " renderers, first " << c.counts[0];
        const auto& stats = scope.device.GetFrameStatsCurrent().GetDrawStats();
        EXPECT_EQ(stats.batches, c.batchedRenderers ? 1 : 0);
        EXPECT_EQ(stats.batchedObjects, c.batchedRenderers);
        EXPECT_EQ(stats.batchedVertices, c.batchedRenderers ? int(c.chunkVertices[0]) : 0);
    }
}

TEST(ParticleBatching, MeshParticlesAreNotQueued) {
    SystemHolder holder;
    auto* renderer = holder.object->QueryComponent<ParticleSystemRenderer>();
    EXPECT_TRUE(ParticleSystemRenderer::CanBatch(*renderer));
    renderer->SetRenderMode(kParticleRenderMesh);
    EXPECT_FALSE(ParticleSystemRenderer::CanBatch(*renderer));
}

TEST(ParticleBatching, TheRenderManagerFinishesPendingUpdatesFirst) {
    SystemHolder holder;
    holder->GetEmissionModule().GetEmissionData().rate.SetScalar(100.0f);
    holder->Play(false);
    StartBatchedUpdate(0.05f);
    ASSERT_TRUE(GetActiveParticleSystems().batchInFlight);
    GetRenderManager().UpdateAllRenderers();
    EXPECT_FALSE(GetActiveParticleSystems().batchInFlight);
    EXPECT_GT(holder->GetParticleCount(), 0u);
    EndBatchedUpdate();
}

}  // namespace
