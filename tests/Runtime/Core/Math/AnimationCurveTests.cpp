#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/Core/Math/AnimationCurve.h"
#include "tests/Runtime/Core/Math/MathTestHelpers.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int kWrapLoop = 2, kWrapPingPong = 4, kWrapClampForever = 8;

// Keys (0, 0) and (1, 1) with flat slopes: the smoothstep 3s^2 - 2s^3.
AnimationCurve UnitCurve(int preWrap = 0, int postWrap = 0) {
    AnimationCurve c;
    c.AddKey(Keyframe(0, 0));
    c.AddKey(Keyframe(1, 1));
    c.SetPreInfinity(preWrap);
    c.SetPostInfinity(postWrap);
    return c;
}

float Smoothstep(float s) { return 3 * s * s - 2 * s * s * s; }

}  // namespace

TEST(AnimationCurve, NoKeysAndOneKey) {
    AnimationCurve empty;
    EXPECT_EQ(0.0f, empty.Evaluate(-3));
    EXPECT_EQ(0.0f, empty.Evaluate(7));
    EXPECT_EQ(-1, empty.FindSegmentIndex(0));
    EXPECT_EQ(kInf, empty.GetRange().first);
    EXPECT_EQ(-kInf, empty.GetRange().second);
    EXPECT_EQ(kCurveInfinityClamp, empty.GetPreInfinityMode());
    EXPECT_EQ(kCurveInfinityClamp, empty.GetPostInfinityMode());

    AnimationCurve one;
    one.AddKey(Keyframe(2, 5, 3, 3));
    for (float t : {-10.0f, 2.0f, 2.5f, 100.0f}) {
        EXPECT_EQ(5.0f, one.Evaluate(t)) << t;
        EXPECT_EQ(5.0f, one.EvaluateClamp(t)) << t;
    }
}

TEST(AnimationCurve, SegmentEvaluation) {
    AnimationCurve c = UnitCurve();
    EXPECT_FLOAT_EQ(0.5f, c.Evaluate(0.5f));
    EXPECT_FLOAT_EQ(Smoothstep(0.25f), c.Evaluate(0.25f));
    EXPECT_FLOAT_EQ(Smoothstep(0.25f), c.EvaluateClamp(0.25f));

    // Slopes are honoured: a straight line through three keys.
    AnimationCurve line;
    line.AddKey(Keyframe(0, 0, 2, 2));
    line.AddKey(Keyframe(2, 4, 2, 2));
    line.AddKey(Keyframe(1, 2, 2, 2));
    for (float t : {0.1f, 0.9f, 1.5f, 1.99f, 0.3f}) EXPECT_NEAR(2 * t, line.Evaluate(t), 1e-5f) << t;
}

TEST(AnimationCurve, InfinityModes) {
    struct Case {
        const char* name;
        int pre, post;
        float time;
        float expected;
    };
    const Case cases[] = {
        {"post repeat at the end wraps to 0", 0, kWrapLoop, 1.0f, 0.0f},
        {"post repeat", 0, kWrapLoop, 1.25f, Smoothstep(0.25f)},
        {"post repeat, far", 0, kWrapLoop, 7.5f, 0.5f},
        {"post clamp at the end", 0, 0, 1.0f, 1.0f},
        {"post clamp beyond", 0, kWrapClampForever, 9.0f, 1.0f},
        {"post ping-pong", 0, kWrapPingPong, 1.25f, Smoothstep(0.75f)},
        {"post ping-pong, second pass", 0, kWrapPingPong, 2.25f, Smoothstep(0.25f)},
        {"pre ping-pong", kWrapPingPong, 0, -0.25f, Smoothstep(0.25f)},
        {"pre repeat", kWrapLoop, 0, -0.25f, Smoothstep(0.75f)},
        {"pre clamp", 1, 0, -5.0f, 0.0f},
    };
    for (const Case& c : cases) {
        AnimationCurve curve = UnitCurve(c.pre, c.post);
        EXPECT_NEAR(c.expected, curve.Evaluate(c.time), 1e-5f) << c.name;
        // The cached segment gives the same answer again.
        EXPECT_NEAR(c.expected, curve.Evaluate(c.time), 1e-5f) << c.name;
    }
    AnimationCurve repeat = UnitCurve(0, kWrapLoop);
    EXPECT_EQ(0.0f, repeat.Evaluate(1.0f));
}

TEST(AnimationCurve, WrapModeMapping) {
    struct Case {
        int wrapMode;
        int32_t mode;
    };
    for (const Case& c : {Case{0, kCurveInfinityClamp}, Case{1, kCurveInfinityClamp}, Case{2, kCurveInfinityRepeat},
                          Case{4, kCurveInfinityPingPong}, Case{8, kCurveInfinityClamp}}) {
        AnimationCurve curve;
        curve.SetPostInfinity(c.wrapMode);
        curve.SetPreInfinity(c.wrapMode);
        EXPECT_EQ(c.mode, curve.GetPostInfinityMode()) << c.wrapMode;
        EXPECT_EQ(c.mode, curve.GetPreInfinityMode()) << c.wrapMode;
    }
}

TEST(AnimationCurve, StepsHoldTheLeftValue) {
    AnimationCurve c;
    c.AddKey(Keyframe(0, 3, 0, kInf));
    c.AddKey(Keyframe(1, 8));
    c.AddKey(Keyframe(2, 0));
    EXPECT_EQ(3.0f, c.Evaluate(0.0f));
    EXPECT_EQ(3.0f, c.Evaluate(0.99f));
    EXPECT_EQ(3.0f, c.EvaluateClamp(0.5f));
    EXPECT_EQ(8.0f, c.Evaluate(1.0f));

    // The ping-pong path evaluates without the cache and steps as well.
    c.SetPostInfinity(kWrapPingPong);
    EXPECT_EQ(3.0f, c.Evaluate(3.5f));  // mirrored onto 0.5

    // An in slope of +infinity on the right key steps the segment too.
    AnimationCurve right;
    right.AddKey(Keyframe(0, 1));
    right.AddKey(Keyframe(1, 2, kInf, 0));
    EXPECT_EQ(1.0f, right.Evaluate(0.7f));
}

TEST(AnimationCurve, KeysCloserThanTheMinimumSpan) {
    AnimationCurve c;
    c.AddKey(Keyframe(0, 0));
    c.AddKey(Keyframe(0.00001f, 1));
    const float v = c.Evaluate(0.000005f);
    ASSERT_TRUE(std::isfinite(v));
    // dx is taken as 0.0001: ((a u + b) u + 0) u with a = -2/dx^3, b = 3/dx^2.
    const double dx = 0.0001, u = 0.000005;
    EXPECT_NEAR((-2 / (dx * dx * dx) * u + 3 / (dx * dx)) * u * u, v, 1e-4);
}

TEST(AnimationCurve, AddRemoveAndFindSegment) {
    AnimationCurve c = UnitCurve();
    EXPECT_FLOAT_EQ(0.5f, c.Evaluate(0.5f));

    EXPECT_EQ(-1, c.AddKey(Keyframe(1, 42)));
    ASSERT_EQ(2, c.GetKeyCount());
    EXPECT_EQ(1.0f, c.GetKey(1).value);

    // Inserting invalidates the cached segment.
    EXPECT_EQ(1, c.AddKey(Keyframe(0.5f, 10)));
    EXPECT_EQ(10.0f, c.Evaluate(0.5f));
    EXPECT_EQ(3, c.AddKey(Keyframe(2, 0)));
    EXPECT_EQ(0, c.AddKey(Keyframe(-1, 0)));
    EXPECT_EQ(std::make_pair(-1.0f, 2.0f), c.GetRange());

    struct Case {
        float time;
        int index;
    };
    // Keys at -1, 0, 0.5, 1, 2.
    for (const Case& s : {Case{-1, -1}, Case{-0.99f, 0}, Case{0, 0}, Case{0.01f, 1}, Case{0.5f, 1}, Case{1.5f, 3},
                          Case{2, -1}, Case{5, -1}}) {
        EXPECT_EQ(s.index, c.FindSegmentIndex(s.time)) << s.time;
    }

    // The hinted search gives the binary search's answer from any hint.
    for (int hint = 0; hint < c.GetKeyCount(); ++hint) {
        for (float t : {-0.5f, 0.2f, 0.75f, 1.0f, 1.9f}) {
            int l, r;
            c.FindSegment(t, hint, l, r);
            EXPECT_LE(c.GetKey(l).time, t) << hint << " " << t;
            EXPECT_GT(c.GetKey(r).time, t) << hint << " " << t;
            EXPECT_EQ(l + 1, r);
        }
    }

    c.RemoveKeys(1, 3);
    ASSERT_EQ(3, c.GetKeyCount());
    EXPECT_EQ(-1.0f, c.GetKey(0).time);
    EXPECT_EQ(1.0f, c.GetKey(1).time);
    EXPECT_EQ(2.0f, c.GetKey(2).time);
}

TEST(AnimationCurve, ClampCacheRegions) {
    AnimationCurve c = UnitCurve();
    EXPECT_EQ(1.0f, c.EvaluateClamp(3.0f));
    EXPECT_EQ(1.0f, c.GetClampCache().time);
    EXPECT_EQ(kInf, c.GetClampCache().timeEnd);
    EXPECT_EQ(0.0f, c.EvaluateClamp(-2.0f));
    EXPECT_EQ(-1002.0f, c.GetClampCache().time);
    EXPECT_EQ(0.0f, c.GetClampCache().timeEnd);

    c.InvalidateCache();
    EXPECT_EQ(kInf, c.GetClampCache().time);
    EXPECT_EQ(0, c.GetClampCache().index);
    EXPECT_EQ(kInf, c.GetEvaluationCache().time);
}

TEST(AnimationCurve, VectorAndQuaternionSteps) {
    // Only y steps: y holds, x and z interpolate.
    AnimationCurveVec3 v;
    v.AddKey(Vector3Keyframe(0, Vector3f(0, 0, 0), Vector3f(0, 0, 0), Vector3f(0, kInf, 0)));
    v.AddKey(Vector3Keyframe(1, Vector3f(1, 1, 1)));
    const Vector3f mid = v.EvaluateClamp(0.5f);
    EXPECT_FLOAT_EQ(0.5f, mid.x);
    EXPECT_EQ(0.0f, mid.y);
    EXPECT_FLOAT_EQ(0.5f, mid.z);
    ExpectVectorNear(Vector3f(1, 1, 1), v.EvaluateClamp(1.5f));

    // Only w steps: the whole rotation holds.
    AnimationCurveQuat q;
    const Quaternionf q0(0, 0, 0, 1), q1(0, 0.7071f, 0, 0.7071f);
    q.AddKey(QuaternionKeyframe(0, q0, Quaternionf(0, 0, 0, 0), Quaternionf(0, 0, 0, kInf)));
    q.AddKey(QuaternionKeyframe(1, q1));
    EXPECT_EQ(q0, q.EvaluateClamp(0.5f));

    AnimationCurveQuat smooth;
    smooth.AddKey(QuaternionKeyframe(0, q0));
    smooth.AddKey(QuaternionKeyframe(1, q1));
    EXPECT_FLOAT_EQ(0.5f * (q0.w + q1.w), smooth.EvaluateClamp(0.5f).w);

    QuaternionKeyframe l(0, q0, Quaternionf(0, 0, 0, 0), Quaternionf(0, 0, kInf, 0)), r(1, q1);
    Quaternionf value = q1, tangent(1, 1, 1, 1);
    HandleSteppedValueQuaternion(l, r, value);
    HandleSteppedTangentQuaternion(l, r, tangent);
    EXPECT_EQ(q0, value);
    EXPECT_EQ(Quaternionf(1, 1, kInf, 1), tangent);
}

TEST(AnimationCurve, ScaleTimeStretchesTheCurve) {
    AnimationCurve c;
    c.AddKey(Keyframe(0, 0, 1, 1));
    c.AddKey(Keyframe(1, 2, -1, -1));
    const float before = c.Evaluate(0.3f);
    c.ScaleTime(10);
    EXPECT_EQ(10.0f, c.GetKey(1).time);
    EXPECT_FLOAT_EQ(0.1f, c.GetKey(0).outSlope);
    EXPECT_FLOAT_EQ(-0.1f, c.GetKey(1).inSlope);
    EXPECT_NEAR(before, c.Evaluate(3.0f), 1e-5f);
}

TEST(AnimationCurve, SerializedForm) {
    AnimationCurve c = UnitCurve(kWrapLoop, kWrapPingPong);
    RecordingTransfer write;
    c.Transfer(write);
    EXPECT_EQ(2, write.version);
    EXPECT_EQ((std::vector<std::string>{"m_Curve", "data", "time", "value", "inSlope", "outSlope", "data", "time",
                                        "value", "inSlope", "outSlope", "m_PreInfinity", "m_PostInfinity"}),
              write.Names());
    EXPECT_EQ(kMetaFlagInternal, write.fields[0].metaFlags);
    EXPECT_EQ(2.0f, write.fields[0].value);  // key count
    EXPECT_EQ(1.0f, write.fields[7].value);  // the second key's time
    EXPECT_EQ(float(kCurveInfinityRepeat), write.fields[11].value);
    EXPECT_EQ(float(kCurveInfinityPingPong), write.fields[12].value);

    // Reading replaces the modes as held and empties both caches.
    c.Evaluate(0.5f);
    c.EvaluateClamp(0.5f);
    RecordingTransfer read;
    read.reading = true;
    c.Transfer(read);
    EXPECT_EQ(kInf, c.GetEvaluationCache().time);
    EXPECT_EQ(kInf, c.GetClampCache().time);
}
