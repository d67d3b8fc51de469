#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "AnimationTestSupport.h"
#include "Runtime/Animation/CompressedAnimationCurve.h"
#include "Runtime/Animation/PackedBitVector.h"

namespace {

QuaternionCurve MakeCurve(const std::vector<float>& times, const std::vector<Quaternionf>& values = {}) {
    std::vector<QuaternionKeyframe> keys;
    for (size_t i = 0; i < times.size(); ++i) {
        const Quaternionf value = i < values.size() ? values[i] : Quaternionf(0, 0, 0, 1);
        keys.emplace_back(times[i], value, Quaternionf(0, 0, 0, 0), Quaternionf(0, 0, 0, 0));
    }
    QuaternionCurve curve;
    curve.path = "Pivot";
    curve.curve.Assign(keys.data(), keys.data() + keys.size());
    return curve;
}

uint32_t Bits(const std::vector<uint8_t>& data, int first, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        if (data[size_t(first + i) / 8] & (1u << ((first + i) % 8))) value |= 1u << i;
    return value;
}

}  // namespace

TEST(PackedBitVector, IntegerWidthsAreExact) {
    struct Case {
        uint32_t max;
        int bits;
    };
    // 2^24 and 2^24 + 1 are where a single-precision logarithm goes wrong.
    const Case cases[] = {{0, 0},        {1, 1},         {255, 8},          {256, 9},
                          {1u << 24, 25}, {(1u << 24) + 1, 25}, {0x7FFFFFFF, 31}, {0xFFFFFFFF, 32}};
    for (const Case& c : cases) {
        const uint32_t values[3] = {0, c.max, c.max / 2};
        PackedBitVector packed;
        packed.StoreIntegers(values, 3);
        EXPECT_EQ(packed.m_BitSize, c.bits) << c.max;
        EXPECT_EQ(packed.m_Data.size(), size_t((3 * c.bits + 7) / 8));
        uint32_t back[3];
        packed.LoadIntegers(back);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(back[i], values[i]) << c.max;
    }
}

TEST(PackedBitVector, QuaternionHeadersAndWidths) {
    const Quaternionf values[2] = {Quaternionf(0, 0, 0, 1), Quaternionf(-0.5f, 0.5f, 0.5f, 0.5f)};
    PackedBitVector packed;
    packed.StoreQuaternions(values, 2);
    ASSERT_EQ(packed.m_Data.size(), 8u);
    // Identity: header 3, x in 9 bits as 255, y and z in 10 bits as 511.
    EXPECT_EQ(Bits(packed.m_Data, 0, 3), 3u);
    EXPECT_EQ(Bits(packed.m_Data, 3, 9), 255u);
    EXPECT_EQ(Bits(packed.m_Data, 12, 10), 511u);
    EXPECT_EQ(Bits(packed.m_Data, 22, 10), 511u);
    // The four-way tie keeps x, negative: header 4, then y in 9 bits.
    EXPECT_EQ(Bits(packed.m_Data, 32, 3), 4u);
    EXPECT_EQ(Bits(packed.m_Data, 35, 9), uint32_t(511 * 0.75f));

    Quaternionf back[2];
    packed.LoadQuaternions(back);
    EXPECT_NEAR(back[0].x, -0.002f, 0.0005f);
    EXPECT_NEAR(back[0].y, -0.001f, 0.0005f);
    EXPECT_NEAR(back[0].w, 1.0f, 1e-5f);
    EXPECT_NEAR(back[1].x, -0.5f, 0.005f);
    EXPECT_NEAR(back[1].w, 0.5f, 0.005f);
}

TEST(PackedBitVector, LoadQuaternionsNeverGivesNaN) {
    // All three stored components at +1: 1 - sum is negative.
    PackedBitVector packed;
    packed.m_NumItems = 1;
    packed.m_Data = {0xFF, 0xFF, 0xFF, 0xFF};
    Quaternionf back;
    packed.LoadQuaternions(&back);
    EXPECT_FALSE(std::isnan(back.x) || std::isnan(back.y) || std::isnan(back.z) || std::isnan(back.w));
}

TEST(PackedBitVector, FloatsOverTheirRange) {
    const float values[3] = {-1.0f, 0.0f, 1.0f};
    PackedBitVector packed;
    packed.StoreFloats(values, 3, 6);
    EXPECT_EQ(packed.m_Start, -1.0f);
    EXPECT_EQ(packed.m_Range, 2.0f);
    float back[3];
    packed.LoadFloats(back);
    EXPECT_EQ(back[0], -1.0f);
    EXPECT_NEAR(back[1], 0.0f, 2.0f / 63);
    EXPECT_EQ(back[2], 1.0f);

    const float same[2] = {0.25f, 0.25f};
    packed.StoreFloats(same, 2, 6);
    EXPECT_EQ(packed.m_Range, 0.0f);
    packed.LoadFloats(back);
    EXPECT_EQ(back[0], 0.25f);
    EXPECT_EQ(back[1], 0.25f);
}

TEST(CompressedAnimationCurve, EmptyCurvePacksToEmptyVectors) {
    CompressedAnimationCurve compressed;
    compressed.FromQuaternionCurve(MakeCurve({}));
    EXPECT_EQ(compressed.m_Times.m_NumItems, 0u);
    EXPECT_TRUE(compressed.m_Times.m_Data.empty());
    EXPECT_EQ(compressed.m_Times.m_BitSize, 0);
    EXPECT_EQ(compressed.m_Slopes.m_BitSize, 6);
    EXPECT_EQ(compressed.m_Slopes.m_Range, -std::numeric_limits<float>::infinity());
    EXPECT_EQ(compressed.m_Slopes.m_Start, std::numeric_limits<float>::infinity());
    QuaternionCurve back;
    compressed.ToQuaternionCurve(back);
    EXPECT_EQ(back.curve.GetKeyCount(), 0);
}

TEST(CompressedAnimationCurve, TimesAreShiftedAndTruncatedToHundredths) {
    struct Case {
        std::vector<float> times;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {{0.0f, 0.5f, 1.0f}, {0.0f, 0.5f, 1.0f}},
        {{-0.5f, 0.0f, 0.5f}, {0.0f, 0.5f, 1.0f}},
        {{0.015f}, {0.01f}},
    };
    for (const Case& c : cases) {
        CompressedAnimationCurve compressed;
        compressed.FromQuaternionCurve(MakeCurve(c.times));
        QuaternionCurve back;
        compressed.ToQuaternionCurve(back);
        ASSERT_EQ(back.curve.GetKeyCount(), int(c.expected.size()));
        for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(back.curve.GetKey(int(i)).time, c.expected[i]);
        EXPECT_EQ(back.path, "Pivot");
    }
    CompressedAnimationCurve steps;
    steps.FromQuaternionCurve(MakeCurve({0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(steps.m_Times.m_BitSize, 6);
    uint32_t loaded[3];
    steps.m_Times.LoadIntegers(loaded);
    EXPECT_EQ(loaded[1], 50u);
    EXPECT_EQ(loaded[2], 50u);
}

TEST(CompressedAnimationCurve, OutSlopesAreStoredOnlyWhenTheyDiffer) {
    QuaternionCurve curve = MakeCurve({0.0f, 1.0f});
    std::vector<QuaternionKeyframe> keys(curve.curve.GetKeys().begin(), curve.curve.GetKeys().end());
    keys[0].inSlope = keys[0].outSlope = Quaternionf(0, 0, 1, 0);
    keys[1].inSlope = keys[1].outSlope = Quaternionf(0, 0, -1, 0);
    curve.curve.Assign(keys.data(), keys.data() + 2);
    CompressedAnimationCurve compressed;
    compressed.FromQuaternionCurve(curve);
    EXPECT_EQ(compressed.m_Slopes.m_NumItems, 8u);

    keys[1].outSlope = Quaternionf(0, 0, 1, 0);
    curve.curve.Assign(keys.data(), keys.data() + 2);
    compressed.FromQuaternionCurve(curve);
    EXPECT_EQ(compressed.m_Slopes.m_NumItems, 16u);
    QuaternionCurve back;
    compressed.ToQuaternionCurve(back);
    EXPECT_EQ(back.curve.GetKey(1).inSlope.z, -1.0f);
    EXPECT_EQ(back.curve.GetKey(1).outSlope.z, 1.0f);
    EXPECT_EQ(back.curve.GetKey(0).outSlope.z, 1.0f);
}

TEST(CompressedAnimationCurve, RecordShortOfValuesGivesIdentityAndZeroSlopes) {
    CompressedAnimationCurve compressed;
    compressed.FromQuaternionCurve(MakeCurve({0.0f, 1.0f}, {Quaternionf(0, 1, 0, 0), Quaternionf(0, 1, 0, 0)}));
    const Quaternionf one(0, 1, 0, 0);
    compressed.m_Values.StoreQuaternions(&one, 1);
    QuaternionCurve back;
    compressed.ToQuaternionCurve(back);
    ASSERT_EQ(back.curve.GetKeyCount(), 2);
    EXPECT_NEAR(back.curve.GetKey(0).value.y, 1.0f, 1e-5f);
    EXPECT_EQ(back.curve.GetKey(1).value.w, 1.0f);
    EXPECT_EQ(back.curve.GetKey(1).inSlope.x, 0.0f);
}

TEST(CompressedAnimationCurve, BinaryFormRoundTrips) {
    CompressedAnimationCurve compressed;
    compressed.FromQuaternionCurve(MakeCurve({0.0f, 0.25f, 1.0f}, {Quaternionf(0, 0, 0.3826834f, 0.9238795f)}));
    const AnimationTest::Bytes bytes = AnimationTest::Write(compressed);
    EXPECT_EQ(bytes.size() % 4, 0u);
    CompressedAnimationCurve read;
    EXPECT_EQ(AnimationTest::Read(read, bytes), bytes.size());
    EXPECT_EQ(AnimationTest::Write(read), bytes);
    EXPECT_EQ(read.m_Times.m_BitSize, compressed.m_Times.m_BitSize);
}
