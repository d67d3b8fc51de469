#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Particles/ParticleCurves.h"
#include "tests/Runtime/Particles/ParticleTestSupport.h"

namespace {

using particletest::CurveOf;

TEST(TwoPieceCubic, CompatibilityFollowsKeyCountAndEndTimes) {
    struct Case {
        AnimationCurve curve;
        bool compatible;
    } cases[] = {
        {CurveOf({}), true},
        {CurveOf({Keyframe(0.3f, 2.0f, 0, 0)}), true},
        {CurveOf({Keyframe(0.00005f, 0, 0, 0), Keyframe(0.99995f, 1, 0, 0)}), true},
        {CurveOf({Keyframe(0.1f, 0, 0, 0), Keyframe(1.0f, 1, 0, 0)}), false},
        {CurveOf({Keyframe(0, 0, 0, 0), Keyframe(0.3f, 1, 0, 0), Keyframe(0.6f, 1, 0, 0), Keyframe(1, 1, 0, 0)}),
         false},
    };
    for (const Case& c : cases) EXPECT_EQ(TwoPieceCubic::IsCurveCompatible(c.curve), c.compatible);

    // A failed build leaves the fast form as it was.
    TwoPieceCubic cubic;
    ASSERT_TRUE(cubic.Build(CurveOf({Keyframe(0, 5, 0, 0)}), 1.0f));
    EXPECT_FALSE(cubic.Build(cases[4].curve, 1.0f));
    EXPECT_EQ(cubic.Evaluate(0.7f), 5.0f);
}

TEST(TwoPieceCubic, ALinearCurveScaledByTwoAndAThreeKeyCurveUseTheirPieces) {
    TwoPieceCubic line;
    ASSERT_TRUE(line.Build(CurveOf({Keyframe(0, 0, 1, 1), Keyframe(1, 1, 1, 1)}), 2.0f));
    EXPECT_EQ(line.split, 1.0f);
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) EXPECT_NEAR(line.Evaluate(t), 2.0f * t, 1e-6f);

    // Keys at 0, 0.5 and 1: segment 0 at 0.5, segment 1 at 0.1 for t = 0.6.
    TwoPieceCubic tent;
    ASSERT_TRUE(tent.Build(CurveOf({Keyframe(0, 0, 2, 2), Keyframe(0.5f, 1, -2, -2), Keyframe(1, 0, -2, -2)}), 1.0f));
    EXPECT_EQ(tent.split, 0.5f);
    EXPECT_EQ(tent.Evaluate(0.5f), EvaluateCubic(tent.piece0, 0.5f));
    EXPECT_EQ(tent.Evaluate(0.6f), EvaluateCubic(tent.piece1, 0.6f - 0.5f));
    EXPECT_NEAR(tent.Evaluate(0.6f), 0.8f, 1e-5f);
}

TEST(TwoPieceCubic, IntegralsOfAConstantAndTheirBounds) {
    TwoPieceCubic c;
    ASSERT_TRUE(c.Build(CurveOf({Keyframe(0, 3, 0, 0), Keyframe(1, 3, 0, 0)}), 1.0f));
    TwoPieceCubic once = c, twice = c;
    once.Integrate();
    twice.DoubleIntegrate();
    EXPECT_NEAR(once.EvaluateIntegrated(0.5f), 1.5f, 1e-6f);
    EXPECT_NEAR(twice.EvaluateDoubleIntegrated(1.0f), 1.5f, 1e-6f);  // 3 t^2 / 2
    MinMaxPair range = once.FindMinMaxIntegrated();
    EXPECT_EQ(range.min, 0.0f);
    EXPECT_NEAR(range.max, 3.0f, 1e-5f);

    TwoPieceCubic zero;
    zero.Build(CurveOf({Keyframe(0, 0, 0, 0), Keyframe(1, 0, 0, 0)}), 1.0f);
    zero.DoubleIntegrate();
    range = zero.FindMinMaxDoubleIntegrated();
    EXPECT_EQ(range.min, 0.0f);
    EXPECT_EQ(range.max, 0.0f);
}

TEST(PiecewiseCubic, InnerKeysGetConstantPiecesAroundThemAndIntegrateAcrossPieces) {
    const AnimationCurve curve = CurveOf({Keyframe(0.2f, 1, 0, 0), Keyframe(0.8f, 1, 0, 0)});
    ASSERT_TRUE(PiecewiseCubic::IsCurveCompatible(curve));
    PiecewiseCubic p;
    p.Build(curve, 2.0f);
    ASSERT_EQ(p.pieceCount, 3);
    EXPECT_EQ(p.endTimes[0], 0.2f);
    EXPECT_EQ(p.endTimes[1], 0.8f);
    EXPECT_EQ(p.endTimes[2], 1.01f);
    EXPECT_EQ(p.Evaluate(0.1f), 2.0f);
    EXPECT_EQ(p.Evaluate(0.9f), 2.0f);
    PiecewiseCubic once = p, twice = p;
    once.Integrate();
    twice.DoubleIntegrate();
    EXPECT_NEAR(once.EvaluateIntegrated(1.0f), 2.0f, 1e-5f);
    EXPECT_NEAR(twice.EvaluateDoubleIntegrated(1.0f), 1.0f, 1e-5f);  // 2 t^2 / 2
    EXPECT_NEAR(once.FindMinMaxIntegrated().max, 2.02f, 1e-4f);      // the last piece ends at 1.01

    // Nine keys need nine pieces.
    AnimationCurve many;
    for (int i = 0; i < 9; ++i) many.AddKey(Keyframe(0.1f * float(i), 0, 0, 0));
    EXPECT_FALSE(PiecewiseCubic::IsCurveCompatible(many));
}

TEST(SolveCubic, RootsOfDegenerateAndFullCubics) {
    float roots[3];
    EXPECT_EQ(SolveCubic(0, 0, 0, 5, roots), 0);
    ASSERT_EQ(SolveCubic(0, 0, 2, -4, roots), 1);
    EXPECT_FLOAT_EQ(roots[0], 2.0f);
    ASSERT_EQ(SolveCubic(0, 1, 0, -4, roots), 2);  // x^2 = 4
    EXPECT_FLOAT_EQ(std::fabs(roots[0]), 2.0f);
    EXPECT_FLOAT_EQ(roots[0], -roots[1]);
    EXPECT_EQ(SolveCubic(0, 1, 0, 4, roots), 0);
    // (x - 1)(x - 2)(x - 3)
    ASSERT_EQ(SolveCubic(1, -6, 11, -6, roots), 3);
    float sum = 0;
    for (float r : roots) {
        EXPECT_NEAR((r - 1) * (r - 2) * (r - 3), 0.0f, 1e-4f);
        sum += r;
    }
    EXPECT_NEAR(sum, 6.0f, 1e-4f);
    // x^3 + x: one real root.
    ASSERT_EQ(SolveCubic(1, 0, 1, 0, roots), 1);
    EXPECT_NEAR(roots[0], 0.0f, 1e-6f);
}

}  // namespace
