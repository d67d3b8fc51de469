#include <gtest/gtest.h>

#include "Runtime/Particles/Modules/ClampVelocityModule.h"
#include "Runtime/Particles/Modules/ForceModule.h"
#include "Runtime/Particles/Modules/VelocityModule.h"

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
