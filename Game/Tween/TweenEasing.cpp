// The easing curves: pure single-precision functions of (start, end, t),
// d standing for end - start. Every comparison is strict.
#include <cmath>

#include "Game/Tween/TweenEngine.h"

namespace Game {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kBack = 1.70158f;              // the back curves' overshoot
constexpr float kBackInOut = 2.5949094f;       // the overshoot times 1.525
constexpr float kBackUp = 2.70158f;            // one above them
constexpr float kBackInOutUp = 3.5949094f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticShift = 0.075f;        // a quarter period

float Clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }

float ElasticWave(float u) { return std::sin((u - kElasticShift) * kTwoPi / kElasticPeriod); }

}  // namespace

float TweenEngine::CurveQuadIn(float s, float e, float t) { return (e - s) * t * t + s; }
float TweenEngine::CurveQuadOut(float s, float e, float t) { return -(e - s) * t * (t - 2.0f) + s; }
float TweenEngine::CurveQuadInOut(float s, float e, float t) {
    const float half = (e - s) / 2.0f;
    const float u = 2.0f * t;
    if (u < 1.0f) return half * u * u + s;
    return -half * ((u - 1.0f) * (u - 3.0f) - 1.0f) + s;
}

float TweenEngine::CurveCubicIn(float s, float e, float t) { return (e - s) * t * t * t + s; }
float TweenEngine::CurveCubicOut(float s, float e, float t) {
    const float u = t - 1.0f;
    return (e - s) * (u * u * u + 1.0f) + s;
}
float TweenEngine::CurveCubicInOut(float s, float e, float t) {
    const float half = (e - s) / 2.0f;
    const float u = 2.0f * t;
    if (u < 1.0f) return half * u * u * u + s;
    const float w = u - 2.0f;
    return half * (w * w * w + 2.0f) + s;
}

float TweenEngine::CurveQuartIn(float s, float e, float t) { return (e - s) * t * t * t * t + s; }
float TweenEngine::CurveQuartOut(float s, float e, float t) {
    const float u = t - 1.0f;
    return -(e - s) * (u * u * u * u - 1.0f) + s;
}
float TweenEngine::CurveQuartInOut(float s, float e, float t) {
    const float half = (e - s) / 2.0f;
    const float u = 2.0f * t;
    if (u < 1.0f) return half * u * u * u * u + s;
    const float w = u - 2.0f;
    return -half * (w * w * w * w - 2.0f) + s;
}

float TweenEngine::CurveQuintIn(float s, float e, float t) { return (e - s) * t * t * t * t * t + s; }
float TweenEngine::CurveQuintOut(float s, float e, float t) {
    const float u = t - 1.0f;
    return (e - s) * (u * u * u * u * u + 1.0f) + s;
}
float TweenEngine::CurveQuintInOut(float s, float e, float t) {
    const float half = (e - s) / 2.0f;
    const float u = 2.0f * t;
    if (u < 1.0f) return half * u * u * u * u * u + s;
    const float w = u - 2.0f;
    return half * (w * w * w * w * w + 2.0f) + s;
}

float TweenEngine::CurveSineIn(float s, float e, float t) {
    const float d = e - s;
    return -d * std::cos(t * kHalfPi) + d + s;
}
float TweenEngine::CurveSineOut(float s, float e, float t) { return (e - s) * std::sin(t * kHalfPi) + s; }
float TweenEngine::CurveSineInOut(float s, float e, float t) {
    return -((e - s) / 2.0f) * (std::cos(kPi * t) - 1.0f) + s;
}

float TweenEngine::CurveExpoIn(float s, float e, float t) { return (e - s) * std::exp2(10.0f * (t - 1.0f)) + s; }
float TweenEngine::CurveExpoOut(float s, float e, float t) {
    return (e - s) * (1.0f - std::exp2(-10.0f * t)) + s;
}
float TweenEngine::CurveExpoInOut(float s, float e, float t) {
    const float half = (e - s) / 2.0f;
    const float u = 2.0f * t;
    if (u < 1.0f) return half * std::exp2(10.0f * (u - 1.0f)) + s;
    return half * (2.0f - std::exp2(-10.0f * (u - 1.0f))) + s;
}

float TweenEngine::CurveCircIn(float s, float e, float t) {
    return -(e - s) * (std::sqrt(1.0f - t * t) - 1.0f) + s;
}
float TweenEngine::CurveCircOut(float s, float e, float t) {
    const float u = t - 1.0f;
    return (e - s) * std::sqrt(1.0f - u * u) + s;
}
float TweenEngine::CurveCircInOut(float s, float e, float t) {
    const float half = (e - s) / 2.0f;
    const float u = 2.0f * t;
    if (u < 1.0f) return -half * (std::sqrt(1.0f - u * u) - 1.0f) + s;
    const float w = u - 2.0f;
    return half * (std::sqrt(1.0f - w * w) + 1.0f) + s;
}

float TweenEngine::CurveLinear(float s, float e, float t) { return s + (e - s) * Clamp01(t); }

float TweenEngine::CurveSpring(float s, float e, float t) {
    const float c = Clamp01(t);
    const float rest = 1.0f - c;
    const float v = (std::sin(kPi * c * (2.5f * c * c * c + 0.2f)) * std::pow(rest, 2.2f) + c) * (1.0f + 1.2f * rest);
    return (e - s) * v + s;
}

float TweenEngine::CurveBounceOut(float s, float e, float t) {
    float v;
    if (t < 0.36363637f) {
        v = 7.5625f * t * t;
    } else if (t < 0.72727275f) {
        const float u = t - 0.54545456f;
        v = 7.5625f * u * u + 0.75f;
    } else if (static_cast<double>(t) < 2.5 / 2.75) {
        const float u = t - 0.8181818f;
        v = 7.5625f * u * u + 0.9375f;
    } else {
        const float u = t - 0.95454544f;
        v = 7.5625f * u * u + 0.984375f;
    }
    return (e - s) * v + s;
}
float TweenEngine::CurveBounceIn(float s, float e, float t) {
    const float d = e - s;
    return d - CurveBounceOut(0.0f, d, 1.0f - t) + s;
}
float TweenEngine::CurveBounceInOut(float s, float e, float t) {
    const float d = e - s;
    if (t < 0.5f) return (d - CurveBounceOut(0.0f, d, 1.0f - 2.0f * t)) * 0.5f + s;
    return CurveBounceOut(0.0f, d, 2.0f * t - 1.0f) * 0.5f + d * 0.5f + s;
}

float TweenEngine::CurveBackIn(float s, float e, float t) {
    return (e - s) * t * t * (kBackUp * t - kBack) + s;
}
float TweenEngine::CurveBackOut(float s, float e, float t) {
    const float u = t - 1.0f;
    return (e - s) * (u * u * (kBackUp * u + kBack) + 1.0f) + s;
}
float TweenEngine::CurveBackInOut(float s, float e, float t) {
    const float half = (e - s) / 2.0f;
    const float u = 2.0f * t;
    if (u < 1.0f) return half * u * u * (kBackInOutUp * u - kBackInOut) + s;
    const float w = u - 2.0f;
    return half * (w * w * (kBackInOutUp * w + kBackInOut) + 2.0f) + s;
}

float TweenEngine::CurveElasticIn(float s, float e, float t) {
    if (t == 0.0f) return s;
    if (t == 1.0f) return e;
    const float u = t - 1.0f;
    return s - (e - s) * std::exp2(10.0f * u) * ElasticWave(u);
}
float TweenEngine::CurveElasticOut(float s, float e, float t) {
    if (t == 0.0f) return s;
    if (t == 1.0f) return e;
    const float d = e - s;
    return d * std::exp2(-10.0f * t) * ElasticWave(t) + d + s;
}
float TweenEngine::CurveElasticInOut(float s, float e, float t) {
    if (t == 0.0f) return s;
    const float twice = 2.0f * t;
    if (twice == 2.0f) return e;
    const float d = e - s;
    const float u = twice - 1.0f;
    if (twice < 1.0f) return s - 0.5f * d * std::exp2(10.0f * u) * ElasticWave(u);
    return d + 0.5f * d * std::exp2(-10.0f * u) * ElasticWave(u) + s;
}

TweenEngine::Curve TweenEngine::CurveOf(EasingKind kind) {
    static constexpr Curve curves[CurveCount] = {
        CurveQuadIn,    CurveQuadOut,    CurveQuadInOut,   CurveCubicIn,   CurveCubicOut,    CurveCubicInOut,
        CurveQuartIn,   CurveQuartOut,   CurveQuartInOut,  CurveQuintIn,   CurveQuintOut,    CurveQuintInOut,
        CurveSineIn,    CurveSineOut,    CurveSineInOut,   CurveExpoIn,    CurveExpoOut,     CurveExpoInOut,
        CurveCircIn,    CurveCircOut,    CurveCircInOut,   CurveLinear,    CurveSpring,      CurveBounceIn,
        CurveBounceOut, CurveBounceInOut, CurveBackIn,     CurveBackOut,   CurveBackInOut,   CurveElasticIn,
        CurveElasticOut, CurveElasticInOut};
    const auto index = static_cast<int32_t>(kind);
    return index >= 0 && index < CurveCount ? curves[index] : nullptr;
}

}  // namespace Game
