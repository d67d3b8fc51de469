// Replay mode: emission steps recorded as batches and every surviving
// particle generated at its age in closed form.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Runtime/Particles/ParticleSystem.h"
#include "tests/Runtime/Particles/ParticleTestSupport.h"

using particletest::SystemHolder;

namespace {

// A looping system of length 5 whose particles live 2 s, emitted at rate 10
// straight along +z at speed 1, pushed by a constant velocity (1, 0, 0), a
// constant force (0, -1, 0) and a constant spin of 1.
void Replayable(ParticleSystem& s) {
    s.GetSettings().prewarm = true;
    s.GetSettings().lengthInSec = 5.0f;
    s.GetSettings().randomSeed = 17;
    s.GetInitialModule().startLifetime.SetScalar(2.0f);
    s.GetInitialModule().startSpeed.SetScalar(1.0f);
    s.GetInitialModule().startRotation.SetScalar(0.5f);
    s.GetEmissionModule().GetEmissionData().rate.SetScalar(10.0f);
    s.GetShapeModule().enabled = false;
    VelocityModule& velocity = s.GetVelocityModule();
    velocity.enabled = true;
    velocity.x.SetScalar(1.0f);
    velocity.y.SetScalar(0.0f);
    velocity.z.SetScalar(0.0f);
    ForceModule& force = s.GetForceModule();
    force.enabled = true;
    force.x.SetScalar(0.0f);
    force.y.SetScalar(-1.0f);
    force.z.SetScalar(0.0f);
    s.GetRotationModule().enabled = true;
    s.GetRotationModule().curve.SetScalar(1.0f);
    s.ComputeReplaySupport();
}

TEST(ReplayMode, PrewarmGeneratesEverySurvivorAtItsAge) {
    SystemHolder holder;
    ParticleSystem& s = *holder.system;
    Replayable(s);
    ASSERT_TRUE(s.CanReplay());
    s.Play(true);

    const ParticleStorage& p = s.GetParticles();
    ASSERT_NEAR(float(p.size()), 20.0f, 1.0f);  // 2 s of rate 10
    for (size_t i = 0; i < p.size(); ++i) {
        const float age = p.initialLifetime[i] - p.lifetime[i];
        SCOPED_TRACE(age);
        EXPECT_GE(p.lifetime[i], 0.0f);
        EXPECT_NEAR(p.position[i].x, age, 1e-4f);                // the velocity module's integral
        EXPECT_NEAR(p.position[i].y, -0.5f * age * age, 1e-4f);  // the force's double integral
        EXPECT_NEAR(p.position[i].z, age, 1e-4f);                // the start speed
        EXPECT_NEAR(p.velocity[i].y, -age, 1e-4f);
        EXPECT_EQ(p.moduleVelocity[i], Vector3f(1, 0, 0));
        EXPECT_NEAR(p.rotation[i], 0.5f + age, 1e-4f);
    }
    // Every batch left holds a survivor: the ones whose particles died are gone.
    EXPECT_EQ(s.GetRuntime().emissionBatches.size(), p.size());
    for (const EmissionBatchRecord& batch : s.GetRuntime().emissionBatches) EXPECT_LE(batch.aliveTime, 2.0f + 1e-4f);

    // The same window stepped particle by particle (the velocity limit rules
    // replay out, a limit of 1e6 changes nothing) gives as many particles at
    // nearly the same places.
    SystemHolder stepped;
    Replayable(*stepped.system);
    stepped->GetClampVelocityModule().enabled = true;
    stepped->GetClampVelocityModule().magnitude.SetScalar(1e6f);
    stepped->ComputeReplaySupport();
    ASSERT_FALSE(stepped->CanReplay());
    stepped->Play(true);
    ASSERT_EQ(stepped->GetParticleCount(), p.size());
    std::vector<float> a, b;
    for (size_t i = 0; i < p.size(); ++i) {
        a.push_back(p.position[i].z);
        b.push_back(stepped->GetParticles().position[i].z);
    }
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 0.03f) << i;
}

TEST(ReplayMode, AReplayBatchSpendsADrawOnEachDeadParticle) {
    SystemHolder holder;
    ParticleSystem& s = *holder.system;
    s.GetInitialModule().startLifetime.SetScalar(1.0f);
    ParticleStorage p;
    EmissionBatchRecord batch;
    batch.count = 4;
    batch.byRate = 3;
    batch.aliveTime = 0.1f;
    batch.inverseStep = 0.4f;
    batch.remainder = 0.5f;
    // Remaining lives: 1 - 0.1 - (i + 0.5) 0.4 = 0.7, 0.3, -0.1 (dead); the burst particle 0.9.
    XorShift128 expected = s.GetInitialModule().GetRandom();
    s.GetInitialModule().StartProcedural(s.GetSettings(), s.GetRuntime(), p, batch);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_NEAR(p.lifetime[0], 0.7f, 1e-6f);
    EXPECT_NEAR(p.lifetime[1], 0.3f, 1e-6f);
    EXPECT_NEAR(p.lifetime[2], 0.9f, 1e-6f);
    EXPECT_EQ(p.initialLifetime[2], 1.0f);
    for (int k = 0; k < 7; ++k) expected.Next();  // two per survivor, one for the dead
    EXPECT_EQ(s.GetInitialModule().GetRandom().w, expected.w);
}

// A replayable system's bounds come from its settings: they hold every
// particle it can have at any age, not only the live ones.
TEST(ReplayMode, BoundsCoverTheWholeLifeFromTheSettings) {
    SystemHolder holder;
    ParticleSystem& s = *holder.system;
    Replayable(s);
    s.GetSettings().prewarm = false;
    s.GetInitialModule().startSize.SetScalar(0.0f);
    s.Play(true);
    s.UpdateSingle(false, false, 0, 0.1f);
    ASSERT_GT(s.GetParticleCount(), 0u);
    const ParticleSystemRuntime& r = s.GetRuntime();
    // T = 2: z up to speed T, x up to the velocity's T, y down to the force's T^2 / 2.
    EXPECT_NEAR(r.boundsMax.z, 2.0f, 1e-4f);
    EXPECT_NEAR(r.boundsMax.x, 2.0f, 0.05f);
    EXPECT_NEAR(r.boundsMin.y, -2.0f, 0.05f);
    EXPECT_NEAR(r.boundsMin.x, 0.0f, 1e-4f);
    // A system that cannot replay keeps the box of its particles, also when
    // its settings changed from code since it was last read.
    s.GetSettings().moveWithTransform = false;
    EXPECT_FALSE(s.CanReplay());
    s.UpdateSingle(false, false, 0, 0.1f);
    EXPECT_LT(s.GetRuntime().boundsMax.z, 0.5f);
    s.GetSettings().moveWithTransform = true;
    ASSERT_TRUE(s.CanReplay());
    s.GetClampVelocityModule().enabled = true;
    s.ComputeReplaySupport();
    s.UpdateSingle(false, false, 0, 0.1f);
    EXPECT_LT(s.GetRuntime().boundsMax.z, 0.5f);
}

}  // namespace
