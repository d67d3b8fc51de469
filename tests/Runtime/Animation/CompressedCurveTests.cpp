#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "AnimationTestSupport.h"
#include "Runtime/Animation/CompressedAnimationCurve.h"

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


}  // namespace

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
    steps.m_Times.Unpack(loaded);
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
    compressed.m_Values.Pack(&one, 1);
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
