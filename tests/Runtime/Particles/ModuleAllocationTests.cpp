// A system with every per-particle module on makes no memory block in its
// steady frames: not per particle, not per frame, not even one it frees
// again within the frame.
#include <gtest/gtest.h>

#include "Runtime/Particles/ParticleSystem.h"
#include "tests/Runtime/Particles/LiveAllocations.h"
#include "tests/Runtime/Particles/ParticleTestSupport.h"

namespace {

using namespace particletest;

void Curved(MinMaxCurve& curve, float scalar, int16_t state) {
    curve.maxCurve = CurveOf({Keyframe(0, 0, 1, 1), Keyframe(0.5f, 1, 0, 0), Keyframe(1, 0.5f, -1, -1)});
    curve.minCurve = CurveOf({Keyframe(0, -1, 0, 0), Keyframe(1, 0.25f, 0, 0)});
    curve.scalar = scalar;
    curve.minMaxState = state;
    curve.Rebuild();
}

void Graded(MinMaxGradient& gradient, int16_t state) {
    gradient.maxGradient.m_Keys[0] = ColorRGBA32(255, 200, 40, 255);
    gradient.maxGradient.m_Keys[1] = ColorRGBA32(40, 80, 255, 0);
    gradient.minGradient.m_Keys[0] = ColorRGBA32(20, 255, 20, 128);
    gradient.minColor = 0xFF4080C0u;
    gradient.minMaxState = state;
}

TEST(ParticleModules, SteadyFramesWithEveryModuleMakeNoBlock) {
    SystemHolder holder;
    ParticleSystem& s = *holder.system;
    s.GetEmissionModule().GetEmissionData().rate.SetScalar(400.0f);
    s.GetInitialModule().startLifetime.SetScalar(1.0f);
    s.GetInitialModule().maxNumParticles = 1000;
    s.GetInitialModule().gravityModifier = 0.5f;

    // Each module once in a curve state and, where it has one, a random state.
    s.GetColorModule().SetEnabled(true);
    Graded(s.GetColorModule().gradient, kMinMaxCurve);
    s.GetColorBySpeedModule().SetEnabled(true);
    Graded(s.GetColorBySpeedModule().gradient, kMinMaxTwoCurves);
    s.GetSizeModule().SetEnabled(true);
    Curved(s.GetSizeModule().curve, 2.0f, kMinMaxCurve);
    s.GetSizeBySpeedModule().SetEnabled(true);
    Curved(s.GetSizeBySpeedModule().curve, 1.0f, kMinMaxTwoCurves);
    s.GetRotationModule().SetEnabled(true);
    Curved(s.GetRotationModule().curve, 3.0f, kMinMaxTwoCurves);
    s.GetRotationBySpeedModule().SetEnabled(true);
    Curved(s.GetRotationBySpeedModule().curve, 1.0f, kMinMaxCurve);
    s.GetVelocityModule().SetEnabled(true);
    for (MinMaxCurve* c : {&s.GetVelocityModule().x, &s.GetVelocityModule().y, &s.GetVelocityModule().z})
        Curved(*c, 1.0f, kMinMaxTwoCurves);
    s.GetForceModule().SetEnabled(true);
    s.GetForceModule().randomizePerFrame = true;
    for (MinMaxCurve* c : {&s.GetForceModule().x, &s.GetForceModule().y, &s.GetForceModule().z})
        Curved(*c, 2.0f, kMinMaxTwoCurves);
    s.GetClampVelocityModule().SetEnabled(true);
    s.GetClampVelocityModule().dampen = 0.5f;
    Curved(s.GetClampVelocityModule().magnitude, 4.0f, kMinMaxCurve);
    s.GetUVModule().SetEnabled(true);
    s.GetUVModule().tilesX = s.GetUVModule().tilesY = 4;
    Curved(s.GetUVModule().frameOverTime, 1.0f, kMinMaxCurve);
    s.GetExternalForcesModule().SetEnabled(true);
    s.Play(true);

    // Two lifetimes fill the storage to its steady size and build the caches.
    for (int frame = 0; frame < 100; ++frame) s.UpdateSingle(false, false, 0, 0.02f);
    const size_t steady = s.GetParticleCount();
    ASSERT_GT(steady, 300u);

    const AllocationReading before = ReadAllocations();
    for (int frame = 0; frame < 50; ++frame) s.UpdateSingle(false, false, 0, 0.02f);
    const AllocationReading after = ReadAllocations();
    EXPECT_EQ(after.made - before.made, 0u) << "blocks made over 50 frames of " << steady << " particles";
    EXPECT_EQ(after.live, before.live);
    EXPECT_GT(s.GetParticleCount(), 300u);
}

}  // namespace
