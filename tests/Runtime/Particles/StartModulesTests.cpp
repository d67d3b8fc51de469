#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Particles/Modules/InitialModule.h"
#include "Runtime/Particles/Modules/ShapeModule.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "tests/Runtime/Particles/ParticleTestSupport.h"

namespace {

using namespace particletest;

Vector3f s_Gravity(0, -9.81f, 0);
bool FakeGravity(Vector3f& g) {
    g = s_Gravity;
    return true;
}
bool NoPhysics(Vector3f&) { return false; }

class GravitySource {
public:
    explicit GravitySource(ParticleGravityFunction f) { SetParticleGravitySource(f); }
    ~GravitySource() { SetParticleGravitySource(nullptr); }
};

TEST(InitialModule, UnseededModulesTakeTheNextCounterValuesInitialFirst) {
    ParticleSystemSettings settings;
    InitialModule initial;
    ShapeModule shape;
    const uint32_t next = NextParticleSeed() + 1;
    initial.ResetSeed(settings);
    shape.ResetSeed(settings);
    EXPECT_EQ(initial.GetRandom().x, next);
    EXPECT_EQ(shape.GetRandom().x, next + 1);
    settings.randomSeed = 42;
    initial.ResetSeed(settings);
    EXPECT_EQ(initial.GetRandom().x, 42u);
}

TEST(InitialModule, GravityIsTurnedIntoTheEmittersSpaceAndTinyStepsAreSkipped) {
    GravitySource source(&FakeGravity);
    ParticleSystemSettings settings;
    ParticleSystemRuntime state;
    state.localToWorld.SetTR(Vector3f(3, 0, 0), Quaternionf(0, 0, 0.7071068f, 0.7071068f));  // +90 about z
    InitialModule initial;
    initial.gravityModifier = 1.0f;
    const Vector3f g = initial.GetGravity(settings, state);
    EXPECT_NEAR(g.x, -9.81f, 1e-4f);
    EXPECT_NEAR(g.y, 0.0f, 1e-4f);

    ParticleStorage particles;
    particles.resize(1);
    particles.velocity[0] = Vector3f(0, 0, 0);
    particles.moduleVelocity[0] = Vector3f(5, 5, 5);
    initial.Update(settings, state, particles, 0, 1, 1e-5f);  // |dv|^2 below 1e-8
    EXPECT_EQ(particles.velocity[0], Vector3f(0, 0, 0));
    EXPECT_EQ(particles.moduleVelocity[0], Vector3f(0, 0, 0));
    initial.Update(settings, state, particles, 0, 1, 0.1f);
    EXPECT_NEAR(particles.velocity[0].x, -0.981f, 1e-4f);

    GravitySource none(&NoPhysics);
    EXPECT_EQ(initial.GetGravity(settings, state), Vector3f(0, 0, 0));
}

TEST(InitialModule, NegativeCurveSizesStartAtZeroWhileRotationsKeepTheirSign) {
    ParticleSystemSettings settings;
    InitialModule initial;
    initial.startSize.SetScalar(-2.0f);
    initial.startRotation.SetScalar(-1.0f);
    ParticleStorage particles;
    particles.resize(2);
    Matrix4x4f identity;
    identity.SetIdentity();
    initial.Start(settings, particles, identity, 0, 0.0f);
    EXPECT_EQ(particles.sizes[1], 0.0f);
    EXPECT_EQ(particles.rotation[1], -1.0f);
    EXPECT_EQ(particles.velocity[1], Vector3f(0, 0, 1));
    EXPECT_NE(particles.seed[0], particles.seed[1]);
}

// Starts n particles at the origin moving along +z and lets the shape place them.
void Place(ShapeModule& shape, ParticleStorage& particles, size_t n, Vector3f scale = Vector3f(1, 1, 1)) {
    ParticleSystemSettings settings;
    ParticleSystemRuntime state;
    state.emitterScale = scale;
    InitialModule initial;
    particles.resize(n);
    initial.Start(settings, particles, state.localToWorld, 0, 0.0f);
    shape.Start(settings, state, particles, state.localToWorld, 0);
}

TEST(ShapeModule, ConesBoxesAndScale) {
    ShapeModule cone;
    cone.angle = 0.0f;
    ParticleStorage particles;
    Place(cone, particles, 50);
    for (size_t i = 0; i < 50; ++i) {
        EXPECT_NEAR(particles.velocity[i].z, 1.0f, 1e-6f);
        EXPECT_EQ(particles.position[i].z, 0.0f);
        EXPECT_LE(Magnitude(particles.position[i]), 1.0f + 1e-5f);
    }
    // A non-uniform scale scales positions, not directions.
    ShapeModule box;
    box.type = ShapeModule::kBox;
    Place(box, particles, 50, Vector3f(10, 1, 1));
    float widest = 0;
    for (size_t i = 0; i < 50; ++i) {
        widest = std::max(widest, std::fabs(particles.position[i].x));
        EXPECT_EQ(particles.velocity[i], Vector3f(0, 0, 1));
        EXPECT_LE(std::fabs(particles.position[i].y), 0.5f);
    }
    EXPECT_GT(widest, 1.0f);
    EXPECT_LE(widest, 5.0f);
    // The cone shell starts on its rim, tilted by its angle.
    ShapeModule shell;
    shell.type = ShapeModule::kConeShell;
    shell.radius = 2.0f;
    shell.angle = 30.0f;
    Place(shell, particles, 20);
    for (size_t i = 0; i < 20; ++i) {
        EXPECT_NEAR(Magnitude(particles.position[i]), 2.0f, 1e-4f);
        EXPECT_NEAR(particles.velocity[i].z, std::cos(30.0f / 180.0f * 3.1415927f), 1e-4f);
    }
}

TEST(ShapeModule, EdgePlacementAvoidsTheFirstEdgeAndBadTrianglesAreDropped) {
    ShapeModule shape;
    shape.type = ShapeModule::kMesh;
    shape.placementMode = ShapeModule::kEdge;
    const std::vector<ShapeModule::MeshVertex> vertices = {
        {Vector3f(0, 0, 0), Vector3f(0, 0, 1), 0xFFFFFFFFu},
        {Vector3f(1, 0, 0), Vector3f(0, 0, 1), 0xFFFFFFFFu},
        {Vector3f(0, 1, 0), Vector3f(0, 0, 1), 0xFFFFFFFFu}};
    shape.BuildMeshCache(vertices, {0, 1, 2, 0, 1, 7});  // the second triangle indexes past the vertices
    ASSERT_EQ(shape.GetMeshTriangles().size(), 1u);
    ParticleStorage particles;
    Place(shape, particles, 200);
    for (size_t i = 0; i < 200; ++i) {
        const Vector3f& p = particles.position[i];
        // On x = 0 (first to third vertex) or x + y = 1 (second to third), never on y = 0 away from the corners.
        const bool onFirstThird = std::fabs(p.x) < 1e-5f;
        const bool onSecondThird = std::fabs(p.x + p.y - 1.0f) < 1e-5f;
        EXPECT_TRUE(onFirstThird || onSecondThird) << p.x << ", " << p.y;
    }
    // A mesh left without triangles emits as no mesh: at the origin along +z.
    shape.BuildMeshCache(vertices, {0, 1, 9});
    Place(shape, particles, 5);
    EXPECT_EQ(particles.position[4], Vector3f(0, 0, 0));
    EXPECT_EQ(particles.velocity[4], Vector3f(0, 0, 1));
}

}  // namespace
