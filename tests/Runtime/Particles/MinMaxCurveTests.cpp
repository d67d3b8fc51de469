#include <gtest/gtest.h>

#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "tests/Runtime/Core/Serialize/SerializeTestSupport.h"
#include "tests/Runtime/Particles/ParticleTestSupport.h"

namespace {

using namespace particletest;

TEST(MinMaxCurve, EachStateEvaluatesItsOwnWay) {
    MinMaxCurve c;
    c.scalar = 2.0f;
    c.maxCurve = CurveOf({Keyframe(0, 1, 1, 1), Keyframe(1, 2, 1, 1)});
    c.minCurve = CurveOf({Keyframe(0, -1, 0, 0), Keyframe(0.5f, 7, 0, 0), Keyframe(1, 7, 0, 0)});
    struct Case {
        int16_t state;
        float t, r, expected;
    } cases[] = {
        {kMinMaxScalar, 0.5f, 0.3f, 2.0f},
        {kMinMaxCurve, 0.5f, 0.3f, 3.0f},
        {kMinMaxTwoScalars, 0.9f, 0.25f, 0.75f * -2.0f + 0.25f * 2.0f},  // first keys only
        {kMinMaxTwoCurves, 0.0f, 0.5f, 0.5f * -2.0f + 0.5f * 2.0f},
    };
    for (const Case& k : cases) {
        c.minMaxState = k.state;
        c.isOptimized = false;
        EXPECT_NEAR(c.Evaluate(k.t, k.r), k.expected, 1e-5f) << "state " << k.state;
        c.Rebuild();
        EXPECT_TRUE(c.isOptimized);
        EXPECT_NEAR(c.Evaluate(k.t, k.r), k.expected, 1e-5f) << "optimized state " << k.state;
    }
    // Four keys go through the keyframe path even in state 1.
    c.minMaxState = kMinMaxCurve;
    c.maxCurve = CurveOf({Keyframe(0, 0, 0, 0), Keyframe(0.3f, 0, 0, 0), Keyframe(0.6f, 0, 0, 0), Keyframe(1, 4, 0, 0)});
    c.Rebuild();
    EXPECT_FALSE(c.isOptimized);
    EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 8.0f);
    // Two constants without keys: a missing key counts as 0.
    c.minMaxState = kMinMaxTwoScalars;
    c.minCurve = AnimationCurve();
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f, 0.0f), 0.0f);
}

TEST(MinMaxCurve, RangesAreScaledUnreorderedAndIntegralsIncludeZero) {
    MinMaxCurve c;
    c.minMaxState = kMinMaxCurve;
    c.maxCurve = CurveOf({Keyframe(0, 0, 1, 1), Keyframe(1, 1, 1, 1)});
    c.scalar = -2.0f;
    MinMaxPair range = c.GetScalarRange();
    EXPECT_FLOAT_EQ(range.min, 0.0f);
    EXPECT_FLOAT_EQ(range.max, -2.0f);
    // A hump peaks inside its segment.
    c.scalar = 1.0f;
    c.maxCurve = CurveOf({Keyframe(0, 0, 4, 4), Keyframe(1, 0, -4, -4)});
    c.Rebuild();
    EXPECT_NEAR(c.GetScalarRange().max, 1.0f, 1e-5f);
    // Integral of 4t(1 - t): 2t^2 - 4t^3/3, 2/3 at 1.
    EXPECT_NEAR(c.GetIntegralRange().max, 2.0f / 3.0f, 1e-4f);
    EXPECT_EQ(c.GetIntegralRange().min, 0.0f);
}

TEST(MinMaxCurve, ADefaultCurveWrites96BytesWithItsTypeTree) {
    MinMaxCurve c;
    const std::vector<uint8_t> bytes = SerializeTest::WriteField(c);
    EXPECT_EQ(bytes.size(), 96u);
    MinMaxCurve read;
    read.scalar = 5;
    EXPECT_EQ(SerializeTest::ReadField(bytes, read), 96u);
    EXPECT_EQ(read.scalar, 1.0f);
    EXPECT_TRUE(read.isOptimized);

    const TypeTree root = TypeTreeOf(c);
    EXPECT_EQ(Type(root), "MinMaxCurve");
    ASSERT_EQ(root.m_Children.size(), 4u);
    EXPECT_EQ(Name(At(root, 0)), "scalar");
    const TypeTree& curve = At(root, 1);
    EXPECT_EQ(Name(curve), "maxCurve");
    EXPECT_EQ(Type(curve), "AnimationCurve");
    EXPECT_EQ(curve.m_Version, 2);
    for (const char* name : {"m_Curve", "m_PreInfinity", "m_PostInfinity"}) {
        const TypeTree* field = Child(curve, name);
        ASSERT_NE(field, nullptr) << name;
        EXPECT_EQ(field->m_MetaFlag & 1, 1) << name;
    }
    EXPECT_EQ(Type(*Child(curve, "m_Curve")), "vector");
    EXPECT_EQ(Type(At(At(*Child(curve, "m_Curve"), 0), 1)), "Keyframe");
    EXPECT_EQ(Type(At(root, 3)), "SInt16");
}

TEST(ParticleRandom, GeneratorSeedDrawsAndTheirForms) {
    XorShift128 r(0);
    EXPECT_EQ(r.x, 0u);
    EXPECT_EQ(r.y, 1u);
    EXPECT_EQ(r.z, 0x6C078966u);
    EXPECT_EQ(r.w, 0x714ACB3Fu);
    EXPECT_EQ(XorShift128::ToClosedFloat(0x7FFFFFu), 1.0f);
    EXPECT_EQ(XorShift128::ToClosedFloat(0xFF800000u), 0.0f);
    EXPECT_LT(XorShift128::ToHalfOpenFloat(0x7FFFFFu), 1.0f);
    EXPECT_EQ(XorShift128::ToByte(0x007F8000u), 0xFF);
    EXPECT_EQ(XorShift128::ToByte(0x00008000u), 0x01);
    // A property's value is the first draw of its own generator.
    XorShift128 g(10 + ParticleRandomId::kForce);
    EXPECT_EQ(GenerateParticleRandom01(10, ParticleRandomId::kForce), XorShift128::ToClosedFloat(g.Next()));
    const float v = ParticleRandom01(123, ParticleRandomId::kStartSpeed);
    EXPECT_GE(v, 0.0f);
    EXPECT_LT(v, 1.0f);

    struct Case {
        float in;
        int32_t out;
    } cases[] = {{2.9f, 2}, {-2.9f, -2}, {1e20f, 2147483647}, {-1e20f, -2147483647 - 1}, {NAN, 0}};
    for (const Case& c : cases) EXPECT_EQ(SaturatingFloatToInt(c.in), c.out) << c.in;
}

Gradient RedToBlue() {
    Gradient g;
    g.m_Keys[0] = ColorRGBA32(255, 0, 0, 255);
    g.m_Keys[1] = ColorRGBA32(0, 0, 255, 0);
    return g;
}

TEST(MinMaxGradient, DirectAndTableFormsBlendByTheirFractions) {
    const Gradient g = RedToBlue();
    EXPECT_EQ(GradientTime(0.5f), 32768u);
    EXPECT_EQ(GradientTime(-1.0f), 0u);
    EXPECT_EQ(GradientTime(2.0f), 65535u);
    // Fraction 128 at the middle.
    const uint32_t mid = EvaluateGradientDirect(g, 32768);
    EXPECT_EQ(mid & 0xFF, 127u);
    EXPECT_EQ((mid >> 16) & 0xFF, 127u);
    EXPECT_EQ(mid >> 24, 127u);  // opaque to transparent: alpha 127

    BakedGradient table{};
    g.Bake(table);
    EXPECT_EQ(table.inverseSpans[1], 257u);
    EXPECT_EQ(EvaluateGradientTable(table, 65535), 0x00FF0000u);  // the end colour exactly

    MinMaxGradient m;
    m.minColor = 0x11223344u;
    m.maxColor = 0xFFFFFFFFu;
    m.minMaxState = 2;
    EXPECT_EQ(m.Evaluate(0.3f, 0), 0x11223344u);
    EXPECT_EQ(BlendPacked(0x11223344u, 0xAABBCCDDu, 256), 0xAABBCCDDu);
    m.minMaxState = 1;
    m.maxGradient = g;
    BakedGradient max{}, min{};
    m.InitializeOptimized(max, min);
    EXPECT_EQ(m.EvaluateOptimized(max, min, 0.0f, 0), 0xFF0000FFu);

    const std::vector<uint8_t> bytes = SerializeTest::WriteField(m);
    EXPECT_EQ(bytes.size(), 68u * 2 + 12);
    MinMaxGradient read;
    SerializeTest::ReadField(bytes, read);
    EXPECT_EQ(read.minColor, 0x11223344u);
    EXPECT_EQ(read.minMaxState, 1);
    EXPECT_EQ(Type(At(TypeTreeOf(m), 2)), "ColorRGBA");
}

}  // namespace
