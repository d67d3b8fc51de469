#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Particles/ParticleStorage.h"

namespace {

void FillIndexed(ParticleStorage& s, size_t n) {
    s.resize(n);
    for (size_t i = 0; i < n; ++i) {
        s.position[i] = Vector3f(float(i), 0, 0);
        s.velocity[i] = s.moduleVelocity[i] = Vector3f(0, float(i), 0);
        s.rotation[i] = s.sizes[i] = s.lifetime[i] = s.initialLifetime[i] = float(i);
        s.color[i] = ColorRGBA32(uint8_t(i), 0, 0, 255);
        s.seed[i] = uint32_t(i);
    }
}

TEST(ParticleStorage, OptionalChannelsStayEmptyUntilSwitchedOnAndThenStartFilled) {
    ParticleStorage s;
    s.resize(10);
    EXPECT_EQ(s.size(), 10u);
    EXPECT_TRUE(s.angularSpeed.empty());
    EXPECT_TRUE(s.rotationAxis.empty());
    s.EnableAngularSpeed();
    s.EnableRotationAxis();
    s.SetSubEmitCounterCount(2);
    ASSERT_EQ(s.angularSpeed.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(s.angularSpeed[i], 0.0f);
        EXPECT_EQ(s.rotationAxis[i], Vector3f(0, 1, 0));
        EXPECT_EQ(s.subEmitCounters[1][i], 0.0f);
    }
    s.resize(12);  // now the optional channels follow the count
    EXPECT_EQ(s.angularSpeed.size(), 12u);
    EXPECT_EQ(s.subEmitCounters[0].size(), 12u);
    s.SetSubEmitCounterCount(1);  // lowers the count, the array stays
    EXPECT_EQ(s.subEmitCounterCount, 1);
    EXPECT_EQ(s.subEmitCounters[1].size(), 12u);
}

TEST(ParticleStorage, KillingByCopyingTheLastKeepsEveryOtherParticleWithItsOptionalChannels) {
    ParticleStorage s;
    FillIndexed(s, 10);
    s.EnableAngularSpeed();
    s.EnableRotationAxis();
    for (size_t i = 0; i < 10; ++i) {
        s.angularSpeed[i] = float(i) * 10;
        s.rotationAxis[i] = Vector3f(float(i), 1, 0);
    }
    s.CopyParticle(3, 9);
    s.resize(9);
    ASSERT_EQ(s.size(), 9u);
    EXPECT_EQ(s.seed[3], 9u);
    EXPECT_EQ(s.angularSpeed[3], 90.0f);
    EXPECT_EQ(s.rotationAxis[3].x, 9.0f);
    for (size_t i : {0u, 2u, 4u, 8u}) {
        EXPECT_EQ(s.seed[i], i);
        EXPECT_EQ(s.angularSpeed[i], float(i) * 10);
        EXPECT_EQ(s.color[i].r, i);
    }
    s.SwapParticles(0, 8);
    EXPECT_EQ(s.seed[0], 8u);
    EXPECT_EQ(s.rotationAxis[8].x, 0.0f);
}

TEST(ParticleStorage, CopyFromAppendsAndAnEmptySourceChangesNothing) {
    ParticleStorage into, from, empty;
    FillIndexed(into, 3);
    FillIndexed(from, 2);
    into.CopyFrom(empty, 3, false, false);
    EXPECT_EQ(into.size(), 3u);
    into.resize(5);
    into.CopyFrom(from, 3, false, false);
    EXPECT_EQ(into.seed[3], 0u);
    EXPECT_EQ(into.seed[4], 1u);
    EXPECT_EQ(into.position[4].x, 1.0f);
}

TEST(ParticleStorage, AnExternalBlockIsUsedInPlaceAndNeverFreed) {
    std::vector<unsigned char> block(ParticleStorage::kExternalBytesPerParticle * 4);
    {
        ParticleStorage s;
        s.EnableRotationAxis();
        s.AttachExternalBlock(block.data(), 4);
        EXPECT_EQ(s.size(), 4u);
        EXPECT_FALSE(s.position.owns_memory());
        EXPECT_EQ(static_cast<void*>(s.position.data()), static_cast<void*>(block.data()));
        s.seed[0] = 77;
    }  // destroying it frees nothing (the vector still owns the block)
    // position, velocity, moduleVelocity (3 floats each), rotation, size, colour, then the seed.
    uint32_t seed;
    std::memcpy(&seed, block.data() + 4 * 4 * (9 + 3), 4);
    EXPECT_EQ(seed, 77u);
}

TEST(ParticleRenderArrays, SwapMovesFramesOnlyWhenPresent) {
    uint32_t colors[2] = {1, 2};
    float sizes[2] = {3, 4};
    ParticleRenderArrays a;
    a.colors = colors;
    a.sizes = sizes;
    a.count = 2;
    a.swap(0, 1);
    EXPECT_EQ(colors[0], 2u);
    EXPECT_EQ(sizes[0], 4.0f);
}

}  // namespace
