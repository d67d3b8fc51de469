#include "Runtime/Particles/MinMaxCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/Particles/ParticleRandom.h"

namespace {

void SetFlatCurve(AnimationCurve& curve, float value) {
    const Keyframe keys[2] = {Keyframe(0.0f, value, 0.0f, 0.0f), Keyframe(1.0f, value, 0.0f, 0.0f)};
    curve.Assign(keys, keys + 2);
    curve.SetPreInfinityMode(kCurveInfinityClamp);
    curve.SetPostInfinityMode(kCurveInfinityClamp);
}

uint32_t s_ParticleSeed = 0;

}  // namespace

uint32_t NextParticleSeed() { return ++s_ParticleSeed; }

MinMaxCurve::MinMaxCurve() {
    SetFlatCurve(maxCurve, 1.0f);
    SetFlatCurve(minCurve, 0.0f);
    optimizedMax.Build(maxCurve, 1.0f);
    optimizedMin.Build(minCurve, 1.0f);
}

float MinMaxCurve::Evaluate(float t, float r) {
    if (minMaxState == kMinMaxTwoScalars) return (1.0f - r) * MinConstant() + r * MaxConstant();
    if (minMaxState == kMinMaxScalar) return scalar;
    if (isOptimized) return (1.0f - r) * optimizedMin.Evaluate(t) + r * optimizedMax.Evaluate(t);
    float v = maxCurve.Evaluate(t) * scalar;
    if (minMaxState == kMinMaxTwoCurves) v = r * v + (1.0f - r) * (minCurve.Evaluate(t) * scalar);
    return v;
}

bool MinMaxCurve::BuildCurves() {
    if (!optimizedMax.Build(maxCurve, scalar)) return false;
    const bool useMin = minMaxState == kMinMaxTwoCurves || minMaxState == kMinMaxTwoScalars;
    return optimizedMin.Build(useMin ? minCurve : maxCurve, scalar);
}

void CalculateCurveRange(const AnimationCurve& curve, float& low, float& high) {
    auto include = [&](float v) {
        if (v < low) low = v;
        if (v > high) high = v;
    };
    const int n = curve.GetKeyCount();
    if (n == 0) return;
    include(curve.GetKey(0).value);
    for (int i = 0; i + 1 < n; ++i) {
        const Keyframe& p = curve.GetKey(i);
        const Keyframe& q = curve.GetKey(i + 1);
        float c[4];
        SegmentCubic(p, q, c);
        const float a3 = 3.0f * c[0], b2 = 2.0f * c[1], c1 = c[2];
        float roots[2];
        int count = 0;
        if (std::fabs(a3) < 0.00001f) {
            if (std::fabs(b2) > 0.00001f) roots[count++] = -c1 / b2;
        } else {
            const float D = b2 * b2 - 4.0f * a3 * c1;
            if (D >= 0.0f) {
                const float s = std::sqrt(D);
                roots[count++] = (s - b2) / (2.0f * a3);
                roots[count++] = (-s - b2) / (2.0f * a3);
            }
        }
        for (int k = 0; k < count; ++k)
            if (roots[k] >= 0.0f && p.time + roots[k] < q.time) include(EvaluateCubic(c, roots[k]));
        include(EvaluateCubic(c, q.time - p.time));
    }
}

MinMaxPair MinMaxCurve::GetScalarRange() const {
    float low = std::numeric_limits<float>::infinity();
    float high = -std::numeric_limits<float>::infinity();
    CalculateCurveRange(maxCurve, low, high);
    if (minMaxState == kMinMaxTwoCurves || minMaxState == kMinMaxTwoScalars) CalculateCurveRange(minCurve, low, high);
    MinMaxPair range;
    range.min = scalar * low;
    range.max = scalar * high;
    return range;
}

float MinMaxCurve::FindMaxValue() const {
    switch (minMaxState) {
        case kMinMaxScalar: return scalar;
        case kMinMaxTwoScalars: return std::max(MinConstant(), MaxConstant());
        default: {
            const MinMaxPair range = GetScalarRange();
            return std::max(range.min, range.max);
        }
    }
}

float MinMaxCurve::FindMinValue() const {
    switch (minMaxState) {
        case kMinMaxScalar: return scalar;
        case kMinMaxTwoScalars: return std::min(MinConstant(), MaxConstant());
        default: {
            const MinMaxPair range = GetScalarRange();
            return std::min(range.min, range.max);
        }
    }
}

bool MinMaxCurve::FitsPolynomialCurves() const {
    bool fits = PiecewiseCubic::IsCurveCompatible(maxCurve);
    if (minMaxState == kMinMaxTwoCurves || minMaxState == kMinMaxTwoScalars)
        fits = fits && PiecewiseCubic::IsCurveCompatible(minCurve);
    return fits;
}

void MinMaxCurve::BuildPolynomialCurves(PiecewiseCubic& outMax, PiecewiseCubic& outMin) const {
    outMax.Build(maxCurve, scalar);
    const bool useMin = minMaxState == kMinMaxTwoCurves || minMaxState == kMinMaxTwoScalars;
    outMin.Build(useMin ? minCurve : maxCurve, scalar);
}

namespace {
void IncludePair(MinMaxPair& into, const MinMaxPair& p) {
    into.Include(p.min);
    into.Include(p.max);
}
}  // namespace

MinMaxPair MinMaxCurve::GetIntegralRange() const {
    MinMaxPair range;
    if (isOptimized) {
        TwoPieceCubic a = optimizedMax, b = optimizedMin;
        a.Integrate();
        b.Integrate();
        IncludePair(range, a.FindMinMaxIntegrated());
        IncludePair(range, b.FindMinMaxIntegrated());
    } else if (FitsPolynomialCurves()) {
        PiecewiseCubic a, b;
        BuildPolynomialCurves(a, b);
        a.Integrate();
        b.Integrate();
        IncludePair(range, a.FindMinMaxIntegrated());
        IncludePair(range, b.FindMinMaxIntegrated());
    }
    return range;
}

MinMaxPair MinMaxCurve::GetDoubleIntegralRange() const {
    MinMaxPair range;
    if (isOptimized) {
        TwoPieceCubic a = optimizedMax, b = optimizedMin;
        a.DoubleIntegrate();
        b.DoubleIntegrate();
        IncludePair(range, a.FindMinMaxDoubleIntegrated());
        IncludePair(range, b.FindMinMaxDoubleIntegrated());
    } else if (FitsPolynomialCurves()) {
        PiecewiseCubic a, b;
        BuildPolynomialCurves(a, b);
        a.DoubleIntegrate();
        b.DoubleIntegrate();
        IncludePair(range, a.FindMinMaxDoubleIntegrated());
        IncludePair(range, b.FindMinMaxDoubleIntegrated());
    }
    return range;
}

MinMaxGradient::MinMaxGradient() = default;

uint32_t EvaluateGradientDirect(const Gradient& g, uint32_t u) {
    uint32_t color = 0xFFFFFFFFu;
    const int n = g.m_NumColorKeys;
    if (n >= 2) {
        uint32_t uc = u;
        if (uc < g.m_ColorTimes[0]) uc = g.m_ColorTimes[0];
        if (uc > g.m_ColorTimes[n - 1]) uc = g.m_ColorTimes[n - 1];
        for (int i = 0; i + 1 < n; ++i) {
            if (uc <= g.m_ColorTimes[i + 1]) {
                uint32_t length = uint32_t(g.m_ColorTimes[i + 1]) - g.m_ColorTimes[i];
                if (length == 0) length = 1;
                const uint32_t f = (((uc - g.m_ColorTimes[i]) << 16) / length) >> 8;
                color = BlendPacked(GradientDetail::Pack(g.m_Keys[i]), GradientDetail::Pack(g.m_Keys[i + 1]), f);
                break;
            }
        }
    }
    const int m = g.m_NumAlphaKeys;
    if (m >= 2) {
        uint32_t ua = u;
        if (ua < g.m_AlphaTimes[0]) ua = g.m_AlphaTimes[0];
        if (ua > g.m_AlphaTimes[m - 1]) ua = g.m_AlphaTimes[m - 1];
        for (int j = 0; j + 1 < m; ++j) {
            if (ua <= g.m_AlphaTimes[j + 1]) {
                uint32_t length = uint32_t(g.m_AlphaTimes[j + 1]) - g.m_AlphaTimes[j];
                if (length == 0) length = 1;
                const uint32_t f = (((ua - g.m_AlphaTimes[j]) << 16) / length) >> 8;
                const uint32_t a0 = g.m_Keys[j].a, a1 = g.m_Keys[j + 1].a;
                const uint32_t alpha = (a0 + ((f * (a1 - a0)) >> 8)) & 0xFFu;
                color = (color & 0x00FFFFFFu) | (alpha << 24);
                break;
            }
        }
    }
    return color;
}

uint32_t MinMaxGradient::Evaluate(float t, uint8_t k) const {
    switch (minMaxState) {
        case kMinMaxScalar: return maxColor;
        case kMinMaxCurve: return EvaluateGradientDirect(maxGradient, GradientTime(t));
        case kMinMaxTwoCurves: return BlendPacked(minColor, maxColor, k);
        default: {
            const uint32_t u = GradientTime(t);
            return BlendPacked(EvaluateGradientDirect(minGradient, u), EvaluateGradientDirect(maxGradient, u), k);
        }
    }
}

void MinMaxGradient::InitializeOptimized(BakedGradient& outMax, BakedGradient& outMin) const {
    maxGradient.Bake(outMax);
    if (minMaxState == kMinMaxTwoScalars) minGradient.Bake(outMin);
}

uint32_t MinMaxGradient::EvaluateOptimized(const BakedGradient& max, const BakedGradient& min, float t,
                                           uint8_t k) const {
    switch (minMaxState) {
        case kMinMaxScalar: return maxColor;
        case kMinMaxCurve: return EvaluateGradientTable(max, GradientTime(t));
        case kMinMaxTwoCurves: return BlendPacked(minColor, maxColor, k);
        default: {
            const uint32_t u = GradientTime(t);
            return BlendPacked(EvaluateGradientTable(min, u), EvaluateGradientTable(max, u), k);
        }
    }
}
