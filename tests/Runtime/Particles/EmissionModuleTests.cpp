#include <gtest/gtest.h>

#include "Runtime/Particles/Modules/EmissionModule.h"

namespace {

struct Counted {
    int total = 0, byRate = 0;
};

Counted Count(EmissionData& data, EmissionCounter& counter, float from, float to, float step, float duration = 5.0f,
              Vector3f velocity = Vector3f(0, 0, 0)) {
    Counted c;
    EmissionModule::CalculateEmission(counter, c.total, c.byRate, data, velocity, from, to, step, duration);
    return c;
}

TEST(EmissionModule, ALowRateCarriesItsFractionUntilAParticleIsDue) {
    EmissionData data;
    data.rate.SetScalar(10.0f);
    EmissionCounter counter;
    const float carries[] = {0.3f, 0.6f, 0.9f};
    float t = 0.0f;
    for (float carry : carries) {
        EXPECT_EQ(Count(data, counter, t, t + 0.03f, 0.03f).total, 0);
        EXPECT_NEAR(counter.remainder, carry, 1e-5f);
        t += 0.03f;
    }
    const Counted c = Count(data, counter, t, t + 0.03f, 0.03f);
    EXPECT_EQ(c.total, 1);
    EXPECT_EQ(c.byRate, 1);
    EXPECT_NEAR(counter.remainder, 0.2f, 1e-5f);
    EXPECT_NEAR(counter.inverse, 1.0f / 0.3f, 1e-4f);
}

TEST(EmissionModule, AWrappedStepCountsBothEndsOfTheLoop) {
    EmissionData data;
    data.rate.SetScalar(100.0f);
    EmissionCounter counter;
    const Counted wrapped = Count(data, counter, 4.98f, 0.02f, 0.04f);
    EXPECT_NEAR(float(wrapped.total) + counter.remainder, 4.0f, 1e-4f);  // 0.02 x 100 at each end
    // Two constants: only the maximum counts.
    data.rate.minMaxState = kMinMaxTwoScalars;
    data.rate.minCurve = AnimationCurve();
    data.rate.maxCurve = AnimationCurve();
    data.rate.minCurve.AddKey(Keyframe(0, 1, 0, 0));
    data.rate.maxCurve.AddKey(Keyframe(0, 10, 0, 0));
    data.rate.SetScalar(1.0f);
    counter = EmissionCounter();
    EXPECT_EQ(Count(data, counter, 0.0f, 1.0f, 1.0f).total, 10);
}

TEST(EmissionModule, BurstsFireOncePerLoopAndOnlyTheUsedOnes) {
    EmissionData data;
    data.rate.SetScalar(0.0f);
    data.burstCount = 2;
    data.burstTime[0] = 0.0f;
    data.burstTime[1] = 2.5f;
    data.burstParticleCount[0] = 5;
    data.burstParticleCount[1] = 7;
    EmissionCounter counter;
    int fired = 0;
    float t = 0.0f;
    for (int step = 0; step < 990; ++step) {  // two loops of 5 s in steps of 0.01, short of a third
        float next = t + 0.01f;
        if (next > 5.0f) next -= 5.0f;
        fired += Count(data, counter, t, next, 0.01f).total;
        t = next;
    }
    EXPECT_EQ(fired, 2 * (5 + 7));
    data.burstCount = 1;
    EXPECT_EQ(Count(data, counter, 2.4f, 2.6f, 0.2f).total, 0);
    EXPECT_EQ(Count(data, counter, 0.0f, 0.1f, 0.1f).total, 5);
    // Over distance, an emitter at rest emits nothing, bursts included.
    data.type = EmissionModule::kEmissionTypeDistance;
    data.rate.SetScalar(100.0f);
    EXPECT_EQ(Count(data, counter, 0.0f, 0.1f, 0.1f).total, 0);
    EXPECT_EQ(Count(data, counter, 0.0f, 0.1f, 0.1f, 5.0f, Vector3f(1, 0, 0)).total, 10);
}

}  // namespace
