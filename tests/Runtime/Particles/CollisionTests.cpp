#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Core/Math/VoxelCollisionCache.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "tests/Runtime/Particles/ParticleTestSupport.h"

using particletest::SystemHolder;

namespace {

constexpr float kDt = 0.02f;

// One particle of the system at `position` that moved with `velocity` over the last step.
void EmitOneParticle(ParticleSystem& s, Vector3f position, Vector3f velocity, size_t count = 1) {
    ParticleStorage& p = s.GetParticles();
    p.resize(count);
    for (size_t i = 0; i < count; ++i) {
        p.position[i] = position;
        p.velocity[i] = velocity;
        p.moduleVelocity[i] = Vector3f(0, 0, 0);
        p.lifetime[i] = p.initialLifetime[i] = 1.0f;
        p.seed[i] = uint32_t(i + 1);
    }
}

void Collide(ParticleSystem& s) {
    s.GetCollisionModule().Update(s, s.GetSettings(), s.GetRuntime(), s.GetParticles(), 0, kDt);
}

TEST(CollisionModule, PlanesReflectByBounceAndDampen) {
    struct Case {
        float bounce, dampen;
        Vector3f velocity;  // before: (1, -1, 0) into the ground plane y = 0
        Vector3f expected;
    } cases[] = {
        {1.0f, 0.0f, Vector3f(1, -1, 0), Vector3f(1, 1, 0)},      // mirrored, same speed
        {0.0f, 0.0f, Vector3f(1, -1, 0), Vector3f(1, 0, 0)},      // slides along the plane
        {2.0f, 0.0f, Vector3f(1, -1, 0), Vector3f(1, 2, 0)},      // normal part doubled
        {1.0f, 0.5f, Vector3f(1, -1, 0), Vector3f(0.5f, 0.5f, 0)},
        {1.0f, 1.0f, Vector3f(1, -1, 0), Vector3f(0, 0, 0)},      // all speed lost
    };
    for (const Case& c : cases) {
        SystemHolder holder;
        ParticleSystem& s = *holder.system;
        CollisionModule& module = s.GetCollisionModule();
        module.enabled = true;
        module.bounce = c.bounce;
        module.dampen = c.dampen;
        s.GetRuntime().collisionPlanes = {Plane(Vector3f(0, 1, 0), 0.0f)};
        EmitOneParticle(s, Vector3f(0, -0.005f, 0), c.velocity);
        Collide(s);
        ASSERT_EQ(s.GetParticleCount(), 1u);
        const Vector3f v = s.GetParticles().velocity[0];
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f) << c.bounce << " " << c.dampen;
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f) << c.bounce << " " << c.dampen;
        if (c.dampen == 1.0f) {
            // The position collapses onto the contact: radius 0.01 above the plane.
            EXPECT_NEAR(s.GetParticles().position[0].y, 0.01f, 1e-5f);
        } else if (c.bounce > 0.0f) {
            EXPECT_GT(s.GetParticles().position[0].y, 0.0f);
        }
    }
}

TEST(CollisionModule, LifeLossAndSlownessKill) {
    SystemHolder holder;
    ParticleSystem& s = *holder.system;
    CollisionModule& module = s.GetCollisionModule();
    module.enabled = true;
    s.GetRuntime().collisionPlanes = {Plane(Vector3f(0, 1, 0), 0.0f)};

    // Two particles hit, one stays clear of the plane: half a start life each hit.
    module.energyLossOnCollision = 0.5f;
    EmitOneParticle(s, Vector3f(0, -0.005f, 0), Vector3f(0, -1, 0), 3);
    s.GetParticles().position[2] = Vector3f(0, 3, 0);
    Collide(s);
    ASSERT_EQ(s.GetParticleCount(), 3u);
    EXPECT_FLOAT_EQ(s.GetParticles().lifetime[0], 0.5f);
    EXPECT_FLOAT_EQ(s.GetParticles().lifetime[2], 1.0f);

    // The whole life lost at once kills, and so does leaving slower than minKillSpeed.
    module.energyLossOnCollision = 0.0f;
    module.minKillSpeed = 2.0f;
    EmitOneParticle(s, Vector3f(0, -0.005f, 0), Vector3f(0, -1, 0), 2);
    s.GetParticles().velocity[1] = Vector3f(0, -3, 0);
    Collide(s);
    ASSERT_EQ(s.GetParticleCount(), 1u);
    EXPECT_NEAR(s.GetParticles().velocity[0].y, 3.0f, 1e-5f);  // the fast one, moved into index 0
    module.minKillSpeed = 0.0f;
    module.energyLossOnCollision = 1.5f;  // clamped to 1 on the next check
    module.CheckConsistency();
    EmitOneParticle(s, Vector3f(0, -0.005f, 0), Vector3f(0, -1, 0));
    s.GetParticles().lifetime[0] = 0.9f;
    Collide(s);
    EXPECT_EQ(s.GetParticleCount(), 0u);
}

TEST(CollisionModule, PlanesComeFromTheirTransformsInSimulationSpace) {
    SystemHolder holder;
    ParticleSystem& s = *holder.system;
    Orvan::GameObject* floor = CreateGameObjectWithComponents("Floor", {"Transform"});
    floor->QueryTransform()->SetPosition(Vector3f(0, 2, 0));
    CollisionModule& module = s.GetCollisionModule();
    module.planes[3] = floor->QueryTransform();
    holder.object->QueryTransform()->SetPosition(Vector3f(0, 5, 0));
    s.PrepareUpdate(false, kDt);  // refreshes the emitter matrices
    // Local simulation: the plane two units below the world origin is three below the emitter.
    module.PreparePlanes(s.GetSettings(), s.GetRuntime());
    ASSERT_EQ(s.GetRuntime().collisionPlanes.size(), 1u);
    EXPECT_NEAR(s.GetRuntime().collisionPlanes[0].normal.y, 1.0f, 1e-6f);
    EXPECT_NEAR(s.GetRuntime().collisionPlanes[0].d, 3.0f, 1e-5f);
    s.GetSettings().moveWithTransform = false;
    module.PreparePlanes(s.GetSettings(), s.GetRuntime());
    EXPECT_NEAR(s.GetRuntime().collisionPlanes[0].d, -2.0f, 1e-5f);
    DestroyObjectWithChecks(floor, true);
    module.PreparePlanes(s.GetSettings(), s.GetRuntime());
    EXPECT_TRUE(s.GetRuntime().collisionPlanes.empty());
}

// The ground y = 0 of a physics world: every segment crossing it from above hits.
class GroundRaycast final : public IRaycast {
public:
    int BatchedRaycast(const std::vector<RaycastSegment>& segments, std::vector<BatchedRaycastHit>& hits, uint32_t,
                       bool staticOnly) override {
        ++calls;
        cast += int(segments.size());
        lastStaticOnly = staticOnly;
        int n = 0;
        for (size_t i = 0; i < segments.size(); ++i) {
            const RaycastSegment& s = segments[i];
            if (!(s.start.y > 0.0f && s.end.y <= 0.0f)) continue;
            const float f = s.start.y / (s.start.y - s.end.y);
            BatchedRaycastHit hit;
            hit.segmentIndex = uint32_t(i);
            hit.hit.point = s.start + (s.end - s.start) * f;
            hit.hit.normal = Vector3f(0, 1, 0);
            hit.hit.colliderInstanceID = 7;
            hit.hit.bodyInstanceID = 7;
            hits.push_back(hit);
            ++n;
        }
        return n;
    }
    bool Raycast(const RaycastRay&, uint32_t, float, RaycastHit&) override { return false; }
    int calls = 0, cast = 0;
    bool lastStaticOnly = false;
};

class WorldCollision : public ::testing::Test {
protected:
    void SetUp() override { SetIRaycast(&ground); }
    void TearDown() override { SetIRaycast(nullptr); }
    GroundRaycast ground;
};

TEST_F(WorldCollision, HighQualityRaycastsEveryParticleAndBounces) {
    SystemHolder holder;
    ParticleSystem& s = *holder.system;
    CollisionModule& module = s.GetCollisionModule();
    module.enabled = true;
    module.type = CollisionModule::kTypeWorld;
    // Fell from y = 0.01 to y = -0.01 at speed 1 over the step.
    EmitOneParticle(s, Vector3f(0.3f, -0.01f, 0.3f), Vector3f(0, -1, 0), 2);
    s.GetParticles().position[1] = Vector3f(0.3f, 1.0f, 0.3f);  // still in the air
    s.GetRuntime().rayBudget = 2;
    Collide(s);
    EXPECT_EQ(ground.cast, 2);
    EXPECT_FALSE(ground.lastStaticOnly);
    EXPECT_NEAR(s.GetParticles().velocity[0].y, 1.0f, 1e-5f);
    EXPECT_NEAR(s.GetParticles().position[0].y, 0.01f + 1e-5f, 1e-4f);  // mirrored about the contact
    EXPECT_NEAR(s.GetParticles().velocity[1].y, -1.0f, 1e-6f);
    EXPECT_EQ(s.GetRuntime().rayBudget, 0);
    // Without a raycaster nothing collides.
    SetIRaycast(nullptr);
    EmitOneParticle(s, Vector3f(0.3f, -0.01f, 0.3f), Vector3f(0, -1, 0));
    Collide(s);
    EXPECT_NEAR(s.GetParticles().velocity[0].y, -1.0f, 1e-6f);
}

TEST_F(WorldCollision, ABudgetRaycastsAWindowAndTheCacheServesTheRest) {
    SystemHolder holder;
    ParticleSystem& s = *holder.system;
    CollisionModule& module = s.GetCollisionModule();
    module.enabled = true;
    module.type = CollisionModule::kTypeWorld;
    module.quality = CollisionModule::kQualityMedium;
    // Five particles just above the ground falling into it, in one voxel cell.
    EmitOneParticle(s, Vector3f(0.2f, 0.3f, 0.2f), Vector3f(0, -1, 0), 5);
    ParticleSystemRuntime& state = s.GetRuntime();

    state.rayBudget = 2;
    state.nextRayIndex = 0;
    Collide(s);
    EXPECT_EQ(ground.cast, 2);
    EXPECT_TRUE(ground.lastStaticOnly);
    EXPECT_EQ(state.nextRayIndex, 2);
    EXPECT_EQ(module.GetCache().GetEntryCount(), 1u);  // the rays of 2 cells-long reach the ground

    // The next update casts the next window; all five now fall through the ground.
    EmitOneParticle(s, Vector3f(0.2f, -0.005f, 0.2f), Vector3f(0, -1, 0), 5);
    state.rayBudget = 2;
    Collide(s);
    EXPECT_EQ(ground.cast, 4);
    EXPECT_EQ(state.nextRayIndex, 4);
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(s.GetParticles().velocity[i].y, 1.0f, 1e-5f) << i;

    // With no rays left the cache alone still serves every particle.
    EmitOneParticle(s, Vector3f(0.2f, -0.005f, 0.2f), Vector3f(0, -1, 0), 5);
    state.rayBudget = 0;
    Collide(s);
    EXPECT_EQ(ground.cast, 4);
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(s.GetParticles().velocity[i].y, 1.0f, 1e-5f) << i;
}

}  // namespace
