#pragma once
#include <cstdint>

#include "Runtime/Core/Math/AnimationCurve.h"

// Curves of the particle code folded into plain cubic polynomials, so that the
// hot paths evaluate, integrate and bound them without a key search.

// A range that always grows to include its values.
struct MinMaxPair {
    float min = 0.0f;
    float max = 0.0f;
    void Include(float v) {
        if (v < min) min = v;
        if (v > max) max = v;
    }
};

// The cubic of the segment from key p to key q: value at x (time since p) is
// d + x (c + x (b + x a)). A segment shorter than 0.0001 counts as 0.0001; a
// stepped side holds p's value.
void SegmentCubic(const Keyframe& p, const Keyframe& q, float coefficients[4]);

// Horner order as the particle code evaluates: d + x (c + x (b + x a)).
inline float EvaluateCubic(const float c[4], float x) { return c[3] + x * (c[2] + x * (c[1] + x * c[0])); }

// At most two cubic pieces split at one time, from curves of up to three keys
// spanning [0, 1]. The scalar is folded into the coefficients.
struct TwoPieceCubic {
    float piece0[4] = {0, 0, 0, 0};  // a, b, c, d at x = t
    float piece1[4] = {0, 0, 0, 0};  // at x = t - split
    float split = 1.0f;
    float splitIntegral = 0.0f;  // set by DoubleIntegrate

    static bool IsCurveCompatible(const AnimationCurve& curve);
    // False, and nothing changes, when the curve is not compatible.
    bool Build(const AnimationCurve& curve, float scale);

    float Evaluate(float t) const { return t <= split ? EvaluateCubic(piece0, t) : EvaluateCubic(piece1, t - split); }

    void Integrate();
    void DoubleIntegrate();
    float EvaluateIntegrated(float t) const;
    float EvaluateDoubleIntegrated(float t) const;
    // On integrated coefficients: the extremes of the integral over [0, 1], with 0.
    MinMaxPair FindMinMaxIntegrated() const;
    // On double-integrated coefficients: 20 samples and 0.
    MinMaxPair FindMinMaxDoubleIntegrated() const;
};

// Up to eight cubic pieces with explicit end times; the last ends at 1.01.
struct PiecewiseCubic {
    static constexpr int kMaxPieces = 8;
    float pieces[kMaxPieces][4] = {};
    float integralAtStart[kMaxPieces] = {};
    float doubleIntegralAtStart[kMaxPieces] = {};
    float endTimes[kMaxPieces] = {};
    int32_t pieceCount = 1;

    static bool IsCurveCompatible(const AnimationCurve& curve);
    // Callers build only curves that are compatible.
    void Build(const AnimationCurve& curve, float scale);

    float Evaluate(float t) const;
    void Integrate();
    void DoubleIntegrate();
    float EvaluateIntegrated(float t) const;
    float EvaluateDoubleIntegrated(float t) const;
    MinMaxPair FindMinMaxIntegrated() const;
    MinMaxPair FindMinMaxDoubleIntegrated() const;

private:
    float PieceStart(int k) const { return k == 0 ? 0.0f : endTimes[k - 1]; }
    void FillIntegralAtStart();
};

// The real roots of a x^3 + b x^2 + c x + d (up to three); returns their count.
int SolveCubic(float a, float b, float c, float d, float roots[3]);
