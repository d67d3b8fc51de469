#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "Runtime/Core/Threads/JobScheduler.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemUpdate.h"
#include "Runtime/Player/Modules/IRaycast.h"
#include "tests/Runtime/Particles/ParticleTestSupport.h"

namespace {

using namespace particletest;

void Configure(ParticleSystem& s, uint32_t seed, float rate = 300.0f) {
    s.GetSettings().randomSeed = seed;
    s.GetInitialModule().ResetSeed(s.GetSettings());
    s.GetShapeModule().ResetSeed(s.GetSettings());
    s.GetEmissionModule().GetEmissionData().rate.SetScalar(rate);
    s.GetShapeModule().type = ShapeModule::kSphere;
    s.GetVelocityModule().enabled = true;
    s.GetVelocityModule().y.SetScalar(2.0f);
    s.Play(false);
}

bool SameParticles(const ParticleStorage& a, const ParticleStorage& b) {
    if (a.size() != b.size()) return false;
    const size_t n = a.size();
    return std::memcmp(a.position.data(), b.position.data(), n * sizeof(Vector3f)) == 0 &&
           std::memcmp(a.velocity.data(), b.velocity.data(), n * sizeof(Vector3f)) == 0 &&
           std::memcmp(a.lifetime.data(), b.lifetime.data(), n * sizeof(float)) == 0;
}

TEST(BatchedUpdate, AFrameOfNoTimeStartsNothing) {
    SystemHolder holder;
    Configure(*holder.system, 3);
    StartBatchedUpdate(0.0f);
    EXPECT_FALSE(GetActiveParticleSystems().batchInFlight);
    ParticleSystem::CompletePendingUpdates(*holder.system);  // returns at once
    EndBatchedUpdate();
    EXPECT_EQ(holder->GetParticleCount(), 0u);
}

// Small systems advance on the caller, large ones (from their third frame)
// on the workers, a batch mixing both: the same particles either way.
TEST(BatchedUpdate, JobsGiveTheSameParticlesAsTheMainThread) {
    ASSERT_NE(GetJobScheduler(), nullptr);
    const float rates[3] = {300.0f, 6000.0f, 9000.0f};
    SystemHolder batched[3], alone[3];
    for (uint32_t k = 0; k < 3; ++k) {
        Configure(*batched[k].system, 10 + k, rates[k]);
        Configure(*alone[k].system, 10 + k, rates[k]);
        GetActiveParticleSystems().Remove(*alone[k].system);  // only the batch updates the first three
    }
    for (int frame = 0; frame < 10; ++frame) {
        StartBatchedUpdate(0.033f);
        EXPECT_TRUE(GetActiveParticleSystems().batchInFlight);
        EndBatchedUpdate();
        for (SystemHolder& h : alone) h->UpdateSingle(false, false, 0, 0.033f);
    }
    for (int k = 0; k < 3; ++k) {
        ASSERT_GT(batched[k]->GetParticleCount(), k == 0 ? 50u : 500u);
        EXPECT_TRUE(SameParticles(batched[k]->GetParticles(), alone[k]->GetParticles())) << k;
    }
}

TEST(BatchedUpdate, AStoppedSystemLeavesTheListOnceItsParticlesAreGone) {
    SystemHolder holder;
    Configure(*holder.system, 5);
    holder->GetInitialModule().startLifetime.SetScalar(0.1f);
    StartBatchedUpdate(0.05f);
    EndBatchedUpdate();
    ASSERT_GT(holder->GetParticleCount(), 0u);
    holder->Stop();
    for (int i = 0; i < 5; ++i) {
        StartBatchedUpdate(0.05f);
        EndBatchedUpdate();
    }
    EXPECT_FALSE(holder->IsPlaying());
    EXPECT_EQ(holder->activeIndex, -1);
}

}  // namespace

namespace {

// A raycaster that is never asked in these tests: its presence is what counts.
class FakeRaycast final : public IRaycast {
public:
    int BatchedRaycast(const std::vector<RaycastSegment>&, std::vector<BatchedRaycastHit>&, uint32_t, bool) override {
        return 0;
    }
    bool Raycast(const RaycastRay&, uint32_t, float, RaycastHit&) override { return false; }
};

class RaycastScope {
public:
    RaycastScope() { SetIRaycast(&fake); }
    ~RaycastScope() { SetIRaycast(nullptr); }
    FakeRaycast fake;
};

void WorldCollisions(ParticleSystem& s, int quality, size_t particles) {
    s.GetCollisionModule().enabled = true;
    s.GetCollisionModule().type = CollisionModule::kTypeWorld;
    s.GetCollisionModule().quality = quality;
    s.GetParticles().resize(particles);
}

TEST(RaycastBudgets, HighCastsAllMediumSharesLowCastsOneFrameInFive) {
    RaycastScope raycasts;
    SystemHolder a, b, high;
    WorldCollisions(*a.system, CollisionModule::kQualityMedium, 300);
    WorldCollisions(*b.system, CollisionModule::kQualityMedium, 50);
    WorldCollisions(*high.system, CollisionModule::kQualityHigh, 700);
    std::vector<ParticleSystem*> systems = {a.system, b.system, high.system};
    AssignRaycastBudgets(systems, 256);
    // 128 and 50 evenly, then the 78 left over to the first.
    EXPECT_EQ(a->raycastBudget, 206);
    EXPECT_EQ(b->raycastBudget, 50);
    EXPECT_EQ(high->raycastBudget, 700);

    SystemHolder low;
    WorldCollisions(*low.system, CollisionModule::kQualityLow, 40);
    std::vector<ParticleSystem*> lone = {low.system};
    std::vector<int> budgets;
    for (int frame = 0; frame < 10; ++frame) {
        AssignRaycastBudgets(lone, 256);
        budgets.push_back(low->raycastBudget);
    }
    EXPECT_EQ(budgets, (std::vector<int>{0, 0, 0, 0, 40, 0, 0, 0, 0, 40}));
}

TEST(RaycastBudgets, NoneWithoutARaycasterOrForPlaneCollisions) {
    SystemHolder a;
    WorldCollisions(*a.system, CollisionModule::kQualityHigh, 30);
    std::vector<ParticleSystem*> systems = {a.system};
    AssignRaycastBudgets(systems, 256);
    EXPECT_FALSE(NeedsWorldRaycasts(*a.system));
    EXPECT_EQ(a->raycastBudget, 0);
    RaycastScope raycasts;
    EXPECT_TRUE(NeedsWorldRaycasts(*a.system));
    a->GetCollisionModule().type = CollisionModule::kTypePlanes;
    EXPECT_FALSE(NeedsWorldRaycasts(*a.system));
}

}  // namespace
