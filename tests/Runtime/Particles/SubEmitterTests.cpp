#include <gtest/gtest.h>

#include "Runtime/Particles/ParticleSystem.h"
#include "tests/Runtime/Particles/ParticleTestSupport.h"

namespace {

using namespace particletest;

// A parent of short-lived particles and a target that emits only its bursts.
void Pair(ParticleSystem& parent, ParticleSystem& target, SubModule::Kind kind) {
    parent.GetEmissionModule().GetEmissionData().rate.SetScalar(100.0f);
    parent.GetInitialModule().startLifetime.SetScalar(0.1f);
    parent.GetShapeModule().enabled = false;
    parent.GetSubModule().enabled = true;
    parent.GetSubModule().slots[kind * SubModule::kSlotsPerKind] = PPtr<ParticleSystem>(&target);
    EmissionData& burst = target.GetEmissionModule().GetEmissionData();
    burst.rate.SetScalar(0.0f);
    burst.burstCount = 1;
    burst.burstTime[0] = 0.0f;
    burst.burstParticleCount[0] = 3;
    target.GetInitialModule().startLifetime.SetScalar(5.0f);
    target.GetShapeModule().enabled = false;
    parent.Play(false);
}

TEST(SubEmitters, ADeathBurstFiresOncePerDyingParticleAndTheTargetStopsEmittingOnItsOwn) {
    SystemHolder parent, target;
    Pair(*parent.system, *target.system, SubModule::kDeath);
    target->Play(false);
    parent->UpdateSingle(false, false, 0, 0.05f);  // 5 born, none dead yet
    EXPECT_TRUE(target->GetRuntime().emissionStopped);
    EXPECT_TRUE(target->GetRuntime().isSubEmitter);
    target->UpdateSingle(false, false, 0, 0.05f);
    EXPECT_EQ(target->GetParticleCount(), 0u);  // its own bursts do not fire
    const size_t born = parent->GetParticleCount();
    ASSERT_EQ(born, 5u);
    for (int i = 0; i < 3; ++i) parent->UpdateSingle(false, false, 0, 0.05f);
    target->MergeStagingParticles();
    // Every particle born in the first frame has died: three each.
    EXPECT_GE(target->GetParticleCount(), 3u * born);
    EXPECT_EQ(target->GetParticleCount() % 3, 0u);
    EXPECT_TRUE(target->IsPlaying());
}

TEST(SubEmitters, QueuedCommandsCatchUpTheirAgeAndAFullQueueDropsTheRest) {
    SystemHolder parent, target;
    Pair(*parent.system, *target.system, SubModule::kDeath);
    ParticleSystem& p = *parent.system;
    p.GetRuntime().queueSubEmits = 1;
    p.PrepareUpdate(false, 0.02f);
    p.GetRuntime().subEmitCommandCapacity = 1024;
    // 2000 particles dying in a worker frame want 2000 commands.
    ParticleStorage& particles = p.GetParticles();
    particles.resize(2000);
    for (size_t i = 0; i < 2000; ++i) {
        particles.position[i] = Vector3f(0, 0, 0);
        particles.velocity[i] = particles.moduleVelocity[i] = Vector3f(0, 0, 0);
        particles.lifetime[i] = -1.0f;
        particles.initialLifetime[i] = 1.0f;
        particles.seed[i] = uint32_t(i);
        particles.rotation[i] = particles.sizes[i] = 0.0f;
    }
    while (!particles.empty()) p.KillParticle(particles.size() - 1);
    EXPECT_EQ(p.GetRuntime().subEmitCommands.size(), 1024u);

    // A command 0.05 s old steps its particles twice at the fixed 0.02 s.
    SubEmitCommand command = p.GetRuntime().subEmitCommands.front();
    command.age = 0.05f;
    target->GetSettings().looping = true;
    target->EmitFromCommand(command, false);
    ASSERT_EQ(target->GetParticleCount(), 3u);
    EXPECT_NEAR(target->GetParticles().lifetime[0], 5.0f - 0.04f, 1e-5f);
    p.GetRuntime().queueSubEmits = 0;
    p.FinishUpdate();
    EXPECT_TRUE(p.GetRuntime().subEmitCommands.empty());
}

}  // namespace
