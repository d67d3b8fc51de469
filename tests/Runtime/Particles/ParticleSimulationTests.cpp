#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "tests/Runtime/Particles/ParticleTestSupport.h"

namespace {

using namespace particletest;

// A playing system emitting `rate` per second, particles living `life` seconds.
void Emitting(ParticleSystem& s, float rate, float life = 5.0f) {
    s.GetEmissionModule().GetEmissionData().rate.SetScalar(rate);
    s.GetInitialModule().startLifetime.SetScalar(life);
    s.GetShapeModule().enabled = false;
    s.Play(true);
}

TEST(ParticleSimulation, FramesAreCutIntoEvenStepsOfAtMostThirtyMilliseconds) {
    struct Case {
        float dt, step;
    } cases[] = {{0.1f, 0.025f}, {0.02f, 0.02f}, {0.03f, 0.03f}, {0.031f, 0.0155f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(ParticleSystem::GetStepLength(false, c.dt), c.step) << c.dt;

    SystemHolder holder;
    Emitting(*holder.system, 100.0f);
    holder->UpdateSingle(false, false, 0, 0.1f);
    EXPECT_NEAR(holder->GetRuntime().loopTime, 0.1f, 1e-6f);  // four steps of 0.025
    EXPECT_EQ(holder->GetParticleCount(), 10u);
}

TEST(ParticleSimulation, SpeedZeroMovesNothingAndKeepsTheBounds) {
    SystemHolder holder;
    ParticleSystem& s = *holder.system;
    Emitting(s, 100.0f);
    s.UpdateSingle(false, false, 0, 0.1f);
    const Vector3f lo = s.GetRuntime().boundsMin, hi = s.GetRuntime().boundsMax;
    const Vector3f first = s.GetParticles().position[0];
    s.GetSettings().speed = 0.0f;
    s.GetParticles().position[0] = Vector3f(100, 0, 0);  // would widen the bounds if recomputed
    s.UpdateSingle(false, false, 0, 0.1f);
    EXPECT_EQ(s.GetParticles().position[0].x, 100.0f);
    EXPECT_EQ(s.GetRuntime().boundsMin, lo);
    EXPECT_EQ(s.GetRuntime().boundsMax, hi);
    EXPECT_NE(first.x, 100.0f);
}

TEST(ParticleSimulation, AStartDelayTakesTheFirstSecond) {
    SystemHolder holder;
    ParticleSystem& s = *holder.system;
    s.GetSettings().startDelay = 1.0f;
    Emitting(s, 100.0f);
    for (int i = 0; i < 10; ++i) s.UpdateSingle(false, false, 0, 0.1f);
    EXPECT_EQ(s.GetParticleCount(), 0u);
    EXPECT_EQ(s.GetRuntime().loopTime, 0.0f);
    s.UpdateSingle(false, false, 0, 0.1f);
    EXPECT_GT(s.GetParticleCount(), 0u);
}

TEST(ParticleSimulation, ANonLoopingSystemStopsEmittingAtItsEndAndItsParticlesPlayOut) {
    SystemHolder holder;
    ParticleSystem& s = *holder.system;
    s.GetSettings().looping = false;
    s.GetSettings().lengthInSec = 2.0f;
    Emitting(s, 10.0f, 1.5f);
    for (int i = 0; i < 21; ++i) s.UpdateSingle(false, false, 0, 0.1f);
    EXPECT_TRUE(s.GetRuntime().emissionStopped);
    EXPECT_EQ(s.GetRuntime().loopTime, 2.0f);
    const size_t alive = s.GetParticleCount();
    EXPECT_GT(alive, 0u);
    s.UpdateSingle(false, false, 0, 0.5f);
    EXPECT_LT(s.GetParticleCount(), alive);  // no new ones, the old ones ageing out
    s.UpdateSingle(false, false, 0, 1.1f);
    EXPECT_EQ(s.GetParticleCount(), 0u);
}

TEST(ParticleSimulation, TheParticleCapStopsEmission) {
    SystemHolder holder;
    ParticleSystem& s = *holder.system;
    s.GetInitialModule().maxNumParticles = 10;
    Emitting(s, 1000.0f);
    s.UpdateSingle(false, false, 0, 0.03f);
    EXPECT_EQ(s.GetParticleCount(), 10u);
    s.UpdateSingle(false, false, 0, 0.03f);
    EXPECT_EQ(s.GetParticleCount(), 10u);
}

TEST(ParticleSimulation, RateParticlesArePreAgedEvenlyAndBurstParticlesAreNot) {
    SystemHolder holder;
    ParticleSystem& s = *holder.system;
    EmissionData& emission = s.GetEmissionModule().GetEmissionData();
    Emitting(s, 500.0f, 5.0f);  // 10 particles in one step of 0.02
    emission.burstCount = 1;
    emission.burstTime[0] = 0.0f;
    emission.burstParticleCount[0] = 3;
    s.UpdateSingle(false, false, 0, 0.02f);
    ASSERT_EQ(s.GetParticleCount(), 13u);
    std::vector<float> ages;
    for (size_t i = 0; i < 13; ++i) ages.push_back(s.GetParticles().initialLifetime[i] - s.GetParticles().lifetime[i]);
    std::sort(ages.begin(), ages.end());
    // Burst particles only aged by nothing; the ten rate particles by (i + carry) / 10 of the step.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(ages[size_t(i)], 0.0f, 1e-6f);
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(ages[size_t(3 + i)], 0.02f * float(i) / 10.0f, 1e-5f) << i;
}

TEST(ParticleSimulation, KillingAParticleMovesTheLastIntoItsPlace) {
    SystemHolder holder;
    ParticleSystem& s = *holder.system;
    Emitting(s, 500.0f);
    s.UpdateSingle(false, false, 0, 0.02f);
    ASSERT_EQ(s.GetParticleCount(), 10u);
    const uint32_t lastSeed = s.GetParticles().seed[9];
    s.KillParticle(3);
    EXPECT_EQ(s.GetParticleCount(), 9u);
    EXPECT_EQ(s.GetParticles().seed[3], lastSeed);
}

TEST(ParticleSimulation, AWorldSpaceEmitterInMotionLeavesItsEarlierParticlesBehind) {
    SystemHolder holder;
    ParticleSystem& s = *holder.system;
    s.GetSettings().moveWithTransform = false;
    s.GetInitialModule().startSpeed.SetScalar(0.0f);
    Emitting(s, 100.0f);
    s.UpdateSingle(false, false, 0, 0.02f);  // at rest: the emitter's position is known
    Transform& transform = holder.object->GetTransform();
    transform.SetPosition(Vector3f(1.0f, 0, 0));  // 1 unit in 0.1 s: 10 units per second
    s.UpdateSingle(false, false, 0, 0.1f);
    EXPECT_NEAR(s.GetRuntime().emitterVelocity.x, 10.0f, 1e-3f);
    float lo = 1e9f, hi = -1e9f;
    for (size_t i = 0; i < s.GetParticleCount(); ++i) {
        lo = std::min(lo, s.GetParticles().position[i].x);
        hi = std::max(hi, s.GetParticles().position[i].x);
    }
    EXPECT_LE(hi, 1.0f + 1e-4f);  // none ahead of the emitter
    EXPECT_LT(lo, 0.3f);          // the frame's first ones near where it was
}

TEST(ParticleSimulation, BoundsGrowBySeventyOneHundredthsOfTheLargestSize) {
    SystemHolder holder;
    ParticleSystem& s = *holder.system;
    s.GetInitialModule().startSpeed.SetScalar(0.0f);
    s.GetInitialModule().startSize.SetScalar(2.0f);
    Emitting(s, 100.0f);
    s.UpdateSingle(false, false, 0, 0.05f);
    EXPECT_NEAR(s.GetRuntime().boundsMax.x, 1.42f, 1e-5f);
    EXPECT_NEAR(s.GetRuntime().boundsMin.y, -1.42f, 1e-5f);
    s.Clear(true);
    EXPECT_EQ(s.GetRuntime().boundsMax, Vector3f(0, 0, 0));
}

}  // namespace
