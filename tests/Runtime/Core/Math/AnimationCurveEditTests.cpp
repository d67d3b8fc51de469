// Vector and rotation curves under the infinity modes, key edits and the
// range cut and loop frame that clip copies are made of.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/Core/Math/AnimationCurve.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int kWrapLoop = 2, kWrapPingPong = 4;

std::vector<float> Times(const AnimationCurve& c) {
    std::vector<float> times;
    for (const Keyframe& k : c.GetKeys()) times.push_back(k.time);
    return times;
}

AnimationCurve Linear(std::vector<std::pair<float, float>> points) {
    AnimationCurve c;
    for (size_t i = 0; i < points.size(); ++i) {
        const auto [t, v] = points[i];
        float slopeIn = 0, slopeOut = 0;
        if (i > 0) slopeIn = (v - points[i - 1].second) / (t - points[i - 1].first);
        if (i + 1 < points.size()) slopeOut = (points[i + 1].second - v) / (points[i + 1].first - t);
        c.AddKey(Keyframe(t, v, slopeIn, slopeOut));
    }
    return c;
}

}  // namespace

TEST(AnimationCurveModes, VectorAndRotationCurvesRepeatPingPongAndClamp) {
    AnimationCurveVec3 vec;
    vec.AddKey(Vector3Keyframe(0, Vector3f(0, 0, 0), Vector3f(1, 2, 0), Vector3f(1, 2, 0)));
    vec.AddKey(Vector3Keyframe(1, Vector3f(1, 2, 0), Vector3f(1, 2, 0), Vector3f(1, 2, 0)));
    vec.SetPostInfinity(kWrapLoop);
    vec.SetPreInfinity(kWrapPingPong);
    EXPECT_NEAR(vec.Evaluate(1.25f).x, 0.25f, 1e-5f);  // repeat
    EXPECT_NEAR(vec.Evaluate(1.25f).y, 0.5f, 1e-5f);
    EXPECT_NEAR(vec.Evaluate(-0.25f).x, 0.25f, 1e-5f);  // ping-pong mirrors
    EXPECT_NEAR(vec.Evaluate(0.5f).y, 1.0f, 1e-5f);
    vec.SetPostInfinity(0);
    EXPECT_EQ(vec.Evaluate(5).y, 2.0f);  // clamp

    AnimationCurveQuat rot;
    const Quaternionf zero(0, 0, 0, 0);
    rot.AddKey(QuaternionKeyframe(0, Quaternionf(0, 0, 0, 1), zero, zero));
    rot.AddKey(QuaternionKeyframe(2, Quaternionf(0, 0, 1, 0), zero, zero));
    rot.SetPostInfinity(kWrapPingPong);
    const Quaternionf mirrored = rot.Evaluate(3.0f);  // back at t = 1
    const Quaternionf mid = rot.Evaluate(1.0f);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(mirrored[i], mid[i], 1e-5f);
    EXPECT_NEAR(rot.Evaluate(1.0f).z, 0.5f, 1e-5f);
    EXPECT_EQ(AnimationCurveQuat().Evaluate(1).w, 0.0f);  // no keys: zero
}

TEST(AnimationCurveEdit, FindIndexRemoveKeyAndMoveKey) {
    AnimationCurve c = Linear({{0, 0}, {1, 1}, {2, 0}});
    EXPECT_EQ(AnimationCurve().FindIndex(1), -1);
    for (auto [t, index] : std::vector<std::pair<float, int>>{{-1, 0}, {0, 0}, {0.5f, 0}, {1, 1}, {1.5f, 1}, {2, 2}, {9, 2}})
        EXPECT_EQ(c.FindIndex(t), index) << t;

    // Moved past its neighbour; the caches follow the new keys.
    EXPECT_EQ(c.Evaluate(0.5f), 0.5f);
    EXPECT_EQ(c.MoveKey(0, Keyframe(1.5f, 3)), 1);
    EXPECT_EQ(Times(c), (std::vector<float>{1, 1.5f, 2}));
    EXPECT_EQ(c.Evaluate(1.5f), 3.0f);
    // Onto another key's time (or within 1e-5): the old time stays, the value moves.
    EXPECT_EQ(c.MoveKey(1, Keyframe(2.000001f, 7)), 1);
    EXPECT_EQ(Times(c), (std::vector<float>{1, 1.5f, 2}));
    EXPECT_EQ(c.GetKey(1).value, 7.0f);
    // Onto the first key's time: kept, not lost.
    EXPECT_EQ(c.MoveKey(2, Keyframe(1, 4)), 2);
    EXPECT_EQ(c.GetKeyCount(), 3);
    EXPECT_EQ(c.MoveKey(3, Keyframe(5, 0)), -1);

    c.RemoveKey(1);
    c.RemoveKey(-1);
    c.RemoveKey(2);
    EXPECT_EQ(Times(c), (std::vector<float>{1, 2}));
}

TEST(AnimationCurveRange, CutsRebasesAndInterpolatesTheEnds) {
    // Frames 10 to 20 at 30 per second of a line sampled at 0, 0.2, 0.5, 1.
    const AnimationCurve source = Linear({{0, 0}, {0.2f, 0.2f}, {0.5f, 0.5f}, {1, 1}});
    const float start = 10.0f / 30, end = 20.0f / 30;
    AnimationCurve cut;
    ASSERT_TRUE(ExtractCurveRange(source, start, end, cut));
    ASSERT_EQ(cut.GetKeyCount(), 3);
    EXPECT_NEAR(cut.GetKey(0).time, 0.0f, 1e-6f);
    EXPECT_NEAR(cut.GetKey(1).time, 0.5f - start, 1e-6f);
    EXPECT_NEAR(cut.GetKey(2).time, 0.33333f, 1e-5f);
    EXPECT_NEAR(cut.GetKey(0).value, start, 1e-5f);  // interpolated on the line
    EXPECT_NEAR(cut.GetKey(0).outSlope, 1.0f, 1e-4f);
    EXPECT_NEAR(cut.GetKey(2).value, end, 1e-5f);

    // A start before the first key leaves that key at (first time - start).
    ASSERT_TRUE(ExtractCurveRange(source, -0.5f, 0.3f, cut));
    EXPECT_EQ(cut.GetKey(0).time, 0.5f);
    EXPECT_EQ(cut.GetKey(0).value, 0.0f);

    // Too short, wholly outside, or a single key: nothing.
    AnimationCurve untouched = Linear({{0, 9}, {1, 9}});
    EXPECT_FALSE(ExtractCurveRange(source, 0.3f, 0.3005f, untouched));
    EXPECT_FALSE(ExtractCurveRange(source, 2, 3, untouched));
    AnimationCurve single;
    single.AddKey(Keyframe(0, 1));
    EXPECT_FALSE(ExtractCurveRange(single, 0, 1, untouched));
    EXPECT_EQ(untouched.GetKeyCount(), 2);

    // A stepped segment holds the left value and marks the cut key stepped.
    AnimationCurve stepped;
    stepped.AddKey(Keyframe(0, 1, 0, kInf));
    stepped.AddKey(Keyframe(1, 5));
    ASSERT_TRUE(ExtractCurveRange(stepped, 0.5f, 1, cut));
    EXPECT_EQ(cut.GetKey(0).value, 1.0f);
    EXPECT_EQ(cut.GetKey(0).outSlope, kInf);
}

TEST(AnimationCurveRange, LoopFrameClosesTheCurveWithSmoothSeams) {
    AnimationCurve c = Linear({{0, 0}, {0.5f, 1}, {1, 2}});
    AddLoopFrame(c, 1.0f + 1.0f / 30);
    ASSERT_EQ(c.GetKeyCount(), 4);
    EXPECT_NEAR(c.GetKey(3).time, 1.0333333f, 1e-6f);
    EXPECT_EQ(c.GetKey(3).value, 0.0f);
    // Across the seam the neighbours of the first and last key are the key
    // before the loop frame and the second key.
    const float period = c.GetKey(3).time;
    const float seam = 0.5f * (0 - 2) / (period - 1) + 0.5f * (1 - 0) / 0.5f;
    EXPECT_NEAR(c.GetKey(0).outSlope, seam, 1e-3f);
    EXPECT_NEAR(c.GetKey(3).inSlope, seam, 1e-3f);
    EXPECT_EQ(c.GetKey(0).inSlope, c.GetKey(0).outSlope);

    // A rotation whose loop frame lies on the far side of the key before it
    // is negated.
    AnimationCurveQuat rot;
    const Quaternionf zero(0, 0, 0, 0);
    rot.AddKey(QuaternionKeyframe(0, Quaternionf(0, 0, 0, 1), zero, zero));
    rot.AddKey(QuaternionKeyframe(1, Quaternionf(0, 0, 0, -1), zero, zero));
    AddLoopFrame(rot, 2);
    ASSERT_EQ(rot.GetKeyCount(), 3);
    EXPECT_EQ(rot.GetKey(2).value.w, -1.0f);

    AnimationCurve one;
    one.AddKey(Keyframe(0, 1));
    AddLoopFrame(one, 1);
    EXPECT_EQ(one.GetKeyCount(), 1);
}
