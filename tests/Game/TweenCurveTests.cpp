// The easing curves, each reached through its easing kind.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/Tween/TweenEngine.h"

namespace gametest {
namespace {

using Game::EasingKind;
using Game::TweenEngine;

struct CurveRow {
    EasingKind kind;
    // The share of end - start the curve has covered at t = 0, 0.5 and 1.
    double atStart, atHalf, atEnd;
};

// clang-format off
constexpr CurveRow kCurves[] = {
    {EasingKind::QuadIn, 0, 0.25, 1},          {EasingKind::QuadOut, 0, 0.75, 1},
    {EasingKind::QuadInOut, 0, 0.5, 1},        {EasingKind::CubicIn, 0, 0.125, 1},
    {EasingKind::CubicOut, 0, 0.875, 1},       {EasingKind::CubicInOut, 0, 0.5, 1},
    {EasingKind::QuartIn, 0, 0.0625, 1},       {EasingKind::QuartOut, 0, 0.9375, 1},
    {EasingKind::QuartInOut, 0, 0.5, 1},       {EasingKind::QuintIn, 0, 0.03125, 1},
    {EasingKind::QuintOut, 0, 0.96875, 1},     {EasingKind::QuintInOut, 0, 0.5, 1},
    {EasingKind::SineIn, 0, 0.29289322, 1},    {EasingKind::SineOut, 0, 0.70710678, 1},
    {EasingKind::SineInOut, 0, 0.5, 1},
    {EasingKind::ExpoIn, 1.0 / 1024, 0.03125, 1},
    {EasingKind::ExpoOut, 0, 0.96875, 0.9990234375},
    {EasingKind::ExpoInOut, 1.0 / 2048, 0.5, 0.99951171875},
    {EasingKind::CircIn, 0, 0.13397460, 1},    {EasingKind::CircOut, 0, 0.86602540, 1},
    {EasingKind::CircInOut, 0, 0.5, 1},        {EasingKind::Linear, 0, 0.5, 1},
    {EasingKind::Spring, 0, 1.05101580, 1},    {EasingKind::BounceIn, 0, 0.234375, 1},
    {EasingKind::BounceOut, 0, 0.765625, 1},   {EasingKind::BounceInOut, 0, 0.5, 1},
    {EasingKind::BackIn, 0, -0.0876975, 1},    {EasingKind::BackOut, 0, 1.0876975, 1},
    {EasingKind::BackInOut, 0, 0.5, 1},        {EasingKind::ElasticIn, 0, -0.015625, 1},
    {EasingKind::ElasticOut, 0, 1.015625, 1},  {EasingKind::ElasticInOut, 0, 0.5, 1},
};
// clang-format on
static_assert(std::size(kCurves) == TweenEngine::CurveCount);

TEST(TweenCurves, EveryCurveAtItsStartMiddleAndEnd) {
    constexpr float s = 2, e = 6, d = e - s;
    for (int32_t i = 0; i < TweenEngine::CurveCount; ++i) {
        const CurveRow& row = kCurves[i];
        SCOPED_TRACE(sr::EnumToString(row.kind)->ToUtf8());
        ASSERT_EQ(static_cast<int32_t>(row.kind), i);
        TweenEngine::Curve curve = TweenEngine::CurveOf(row.kind);
        ASSERT_NE(curve, nullptr);
        EXPECT_NEAR(curve(s, e, 0.0f), s + row.atStart * d, 1e-5 * d);
        EXPECT_NEAR(curve(s, e, 0.5f), s + row.atHalf * d, 1e-5 * d);
        EXPECT_NEAR(curve(s, e, 1.0f), s + row.atEnd * d, 1e-5 * d);
        // Without a distance to cover every curve stays at its start.
        for (float t : {0.0f, 0.3f, 0.5f, 0.8f, 1.0f}) EXPECT_EQ(curve(-3.5f, -3.5f, t), -3.5f) << t;
    }
    EXPECT_EQ(TweenEngine::CurveOf(EasingKind::Punch), nullptr);
    EXPECT_EQ(TweenEngine::CurveOf(static_cast<EasingKind>(-1)), nullptr);
}

TEST(TweenCurves, LinearAndSpringClampTheFractionTheOthersCarryOn) {
    for (auto curve : {&TweenEngine::CurveLinear, &TweenEngine::CurveSpring}) {
        EXPECT_FLOAT_EQ(curve(2, 6, 1.5f), 6);
        EXPECT_FLOAT_EQ(curve(2, 6, -0.5f), 2);
    }
    EXPECT_FLOAT_EQ(TweenEngine::CurveQuadIn(2, 6, 2.0f), 18);
    EXPECT_FLOAT_EQ(TweenEngine::CurveCubicIn(2, 6, -1.0f), -2);
    // The back curves dip below the start and overshoot the end by a tenth.
    EXPECT_NEAR(TweenEngine::CurveBackIn(0, 1, 0.42f), -0.1f, 0.002f);
    EXPECT_NEAR(TweenEngine::CurveBackOut(0, 1, 0.58f), 1.1f, 0.002f);
}

TEST(TweenCurves, BounceOutTouchesTheEndWhereItsArcsMeet) {
    // Each arc ends, and the next begins, at the end value: a wrong arc
    // constant shows as a jump at its bound.
    for (float bound : {0.36363637f, 0.72727275f, 0.9090909f, 1.0f}) {
        SCOPED_TRACE(bound);
        EXPECT_NEAR(TweenEngine::CurveBounceOut(2, 6, bound), 6, 4e-5);
        EXPECT_NEAR(TweenEngine::CurveBounceOut(2, 6, std::nextafter(bound, 0.0f)), 6, 4e-5);
    }
}

}  // namespace
}  // namespace gametest
