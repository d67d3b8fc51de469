#include <gtest/gtest.h>

#include "Runtime/Particles/Modules/ClampVelocityModule.h"
#include "Runtime/Particles/Modules/ForceModule.h"
#include "Runtime/Particles/Modules/RotationModule.h"
#include "Runtime/Particles/Modules/VelocityModule.h"
#include "tests/Runtime/Particles/ParticleTestSupport.h"

namespace {

void SetOne(ParticleStorage& p, Vector3f velocity, Vector3f moduleVelocity = Vector3f(0, 0, 0)) {
    p.resize(1);
    p.velocity[0] = velocity;
    p.moduleVelocity[0] = moduleVelocity;
    p.initialLifetime[0] = 2.0f;
    p.lifetime[0] = 1.0f;
    p.seed[0] = 77;
}

TEST(ClampVelocityModule, TheSpeedLimitRemovesItsFractionOfTheExcessEachStep) {
    ParticleSystemSettings settings;
    ParticleSystemRuntime state;
    ClampVelocityModule clamp;
    clamp.magnitude.SetScalar(4.0f);
    clamp.dampen = 0.5f;
    ParticleStorage p;
    SetOne(p, Vector3f(10, 0, 0));
    clamp.Update(settings, state, p, 0, 1);
    EXPECT_FLOAT_EQ(p.velocity[0].x, 7.0f);
    clamp.Update(settings, state, p, 0, 1);
    EXPECT_FLOAT_EQ(p.velocity[0].x, 5.5f);
    SetOne(p, Vector3f(3, 0, 0));
    clamp.Update(settings, state, p, 0, 1);
    EXPECT_FLOAT_EQ(p.velocity[0].x, 3.0f);

    // Component limits, dampen 1: the module velocity is taken back out.
    clamp.separateAxis = true;
    clamp.dampen = 1.0f;
    for (MinMaxCurve* c : {&clamp.x, &clamp.y, &clamp.z}) c->SetScalar(1.0f);
    SetOne(p, Vector3f(2, -0.5f, -2), Vector3f(1, 0, 0));
    clamp.Update(settings, state, p, 0, 1);
    EXPECT_FLOAT_EQ(p.velocity[0].x, 0.0f);  // 3 limited to 1, minus the module velocity 1
    EXPECT_FLOAT_EQ(p.velocity[0].y, -0.5f);
    EXPECT_FLOAT_EQ(p.velocity[0].z, -1.0f);
}

TEST(VelocityAndForceModules, ConstantsAddToTheirChannelsAndWorldValuesTurnIntoLocalSpace) {
    ParticleSystemSettings settings;  // local simulation
    ParticleSystemRuntime state;
    state.localToWorld.SetTR(Vector3f(0, 0, 0), Quaternionf(0, 0, 0.7071068f, 0.7071068f));  // +90 about z
    VelocityModule velocity;
    velocity.x.SetScalar(1.0f);
    velocity.y.SetScalar(0.0f);
    velocity.z.SetScalar(0.0f);
    ParticleStorage p;
    SetOne(p, Vector3f(0, 0, 0));
    velocity.Update(settings, state, p, 0, 1);
    EXPECT_EQ(p.moduleVelocity[0], Vector3f(1, 0, 0));
    EXPECT_EQ(p.velocity[0], Vector3f(0, 0, 0));
    velocity.inWorldSpace = true;  // world +x is the emitter's -y
    SetOne(p, Vector3f(0, 0, 0));
    velocity.Update(settings, state, p, 0, 1);
    EXPECT_NEAR(p.moduleVelocity[0].y, -1.0f, 1e-6f);

    ForceModule force;
    force.x.SetScalar(0.0f);
    force.y.SetScalar(-2.0f);
    force.z.SetScalar(0.0f);
    SetOne(p, Vector3f(0, 0, 0));
    force.Update(settings, state, p, 0, 1, 0.5f);
    EXPECT_FLOAT_EQ(p.velocity[0].y, -1.0f);
    // Random per frame: three draws of the module's own generator per particle, even for constants.
    force.randomizePerFrame = true;
    const XorShift128 before = force.random;
    force.Update(settings, state, p, 0, 1, 0.5f);
    XorShift128 expected = before;
    for (int k = 0; k < 3; ++k) expected.Next();
    EXPECT_EQ(force.random.w, expected.w);
}

}  // namespace

namespace {

// One particle of start lifetime 2 at age 1 (normalised age 0.5).
void SetAged(ParticleStorage& p) {
    p.resize(1);
    p.position[0] = p.velocity[0] = p.moduleVelocity[0] = Vector3f(0, 0, 0);
    p.initialLifetime[0] = 2.0f;
    p.lifetime[0] = 1.0f;
    p.seed[0] = 91;
}

void SetAxes(MinMaxCurve& x, MinMaxCurve& y, MinMaxCurve& z, Vector3f v) {
    x.SetScalar(v.x);
    y.SetScalar(v.y);
    z.SetScalar(v.z);
}

TEST(ProceduralModules, ConstantsIntegrateOverTheParticlesAge) {
    ParticleSystemSettings settings;
    ParticleSystemRuntime state;
    ParticleStorage p;

    // A constant force F: position F a^2 / 2, velocity F a for age a = 1.
    ForceModule force;
    SetAxes(force.x, force.y, force.z, Vector3f(2, -4, 0));
    SetAged(p);
    force.UpdateProcedural(settings, state, p);
    EXPECT_NEAR(p.position[0].x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.position[0].y, -2.0f, 1e-5f);
    EXPECT_NEAR(p.velocity[0].x, 2.0f, 1e-5f);
    EXPECT_NEAR(p.velocity[0].y, -4.0f, 1e-5f);
    EXPECT_EQ(p.moduleVelocity[0], Vector3f(0, 0, 0));

    // A constant velocity v: position v a; the module velocity holds v itself.
    VelocityModule velocity;
    SetAxes(velocity.x, velocity.y, velocity.z, Vector3f(0, 3, 0));
    SetAged(p);
    velocity.UpdateProcedural(settings, state, p);
    EXPECT_NEAR(p.position[0].y, 3.0f, 1e-5f);
    EXPECT_NEAR(p.moduleVelocity[0].y, 3.0f, 1e-5f);
    EXPECT_EQ(p.velocity[0], Vector3f(0, 0, 0));

    // Constant angular speed 1.5: rotation 1.5 a.
    RotationModule rotation;
    rotation.curve.SetScalar(1.5f);
    SetAged(p);
    p.EnableAngularSpeed();
    p.rotation[0] = 0.25f;
    rotation.UpdateProcedural(p);
    EXPECT_NEAR(p.rotation[0], 1.75f, 1e-5f);
}

// A force rising linearly over the normalised age matches many small steps;
// the keyed (not optimized) path gives the same as the optimized one.
TEST(ProceduralModules, CurvedForceMatchesFineStepping) {
    ParticleSystemSettings settings;
    ParticleSystemRuntime state;
    for (bool optimized : {true, false}) {
        ForceModule force;
        force.x.minMaxState = kMinMaxCurve;
        force.x.maxCurve = particletest::CurveOf({Keyframe(0, 0, 4, 4), Keyframe(1, 4, 4, 4)});
        force.x.scalar = 1.0f;
        force.x.Rebuild();
        if (!optimized) force.x.isOptimized = false;
        force.y.SetScalar(0.0f);
        force.z.SetScalar(0.0f);

        ParticleStorage closed;
        SetAged(closed);
        force.UpdateProcedural(settings, state, closed);

        // Semi-implicit stepping from birth to age 1 (lifetime 2).
        ParticleStorage stepped;
        SetAged(stepped);
        stepped.lifetime[0] = 2.0f;
        const int steps = 4000;
        const float dt = 1.0f / steps;
        for (int k = 0; k < steps; ++k) {
            const float before = stepped.velocity[0].x;
            force.Update(settings, state, stepped, 0, 1, dt);
            stepped.position[0].x += 0.5f * (before + stepped.velocity[0].x) * dt;
            stepped.lifetime[0] -= dt;
        }
        // F(age) = 4 (age / 2): velocity age^2 = 1, position age^3 / 3.
        EXPECT_NEAR(closed.velocity[0].x, 1.0f, 1e-4f) << optimized;
        EXPECT_NEAR(closed.position[0].x, 1.0f / 3.0f, 1e-4f) << optimized;
        EXPECT_NEAR(closed.velocity[0].x, stepped.velocity[0].x, 2e-3f) << optimized;
        EXPECT_NEAR(closed.position[0].x, stepped.position[0].x, 2e-3f) << optimized;
    }
}

TEST(ProceduralModules, BoundsCoverTheReachOverTheLongestLifetime) {
    Matrix4x4f identity;
    identity.SetIdentity();
    Vector3f lo, hi;
    ForceModule force;
    SetAxes(force.x, force.y, force.z, Vector3f(0, -2, 1));
    force.CalculateProceduralBounds(lo, hi, identity, 2.0f);
    EXPECT_NEAR(lo.y, -4.0f, 1e-4f);  // F L^2 / 2
    EXPECT_NEAR(hi.y, 0.0f, 1e-6f);
    EXPECT_NEAR(hi.z, 2.0f, 1e-4f);

    VelocityModule velocity;
    SetAxes(velocity.x, velocity.y, velocity.z, Vector3f(3, 0, 0));
    velocity.CalculateProceduralBounds(lo, hi, identity, 2.0f);
    EXPECT_NEAR(hi.x, 6.0f, 0.1f);  // the last piece runs on to 1.01
    EXPECT_NEAR(lo.x, 0.0f, 1e-6f);
    // In world space, turned into the emitter's frame (+90 about z: world +x is local -y).
    velocity.inWorldSpace = true;
    Matrix4x4f turned;
    turned.SetTR(Vector3f(5, 5, 5), Quaternionf(0, 0, 0.7071068f, 0.7071068f));
    velocity.CalculateProceduralBounds(lo, hi, turned, 2.0f);
    EXPECT_NEAR(lo.y, -6.0f, 0.1f);
    EXPECT_NEAR(hi.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hi.x - lo.x, 0.0f, 1e-4f);
}

}  // namespace
