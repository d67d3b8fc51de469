#pragma once
#include <cstdint>

#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Core/Math/Gradient.h"
#include "Runtime/Particles/ParticleCurves.h"

enum MinMaxState : int16_t {
    kMinMaxScalar = 0,
    kMinMaxCurve = 1,
    kMinMaxTwoCurves = 2,
    kMinMaxTwoScalars = 3,
};

// A scalar that is a constant, a curve over normalised time, or a random
// blend (factor r) between two curves or two constants. Curves of up to three
// keys spanning [0, 1] are folded with the scalar into their fast forms.
class MinMaxCurve {
public:
    MinMaxCurve();
    MinMaxCurve(const MinMaxCurve&) = default;
    MinMaxCurve& operator=(const MinMaxCurve&) = default;

    TwoPieceCubic optimizedMax;
    TwoPieceCubic optimizedMin;
    float scalar = 1.0f;
    int16_t minMaxState = kMinMaxScalar;
    bool isOptimized = false;
    AnimationCurve maxCurve;
    AnimationCurve minCurve;

    float Evaluate(float t, float r = 1.0f);
    // The first key's value (0 without keys), for the two-constants state.
    static float FirstKeyValue(const AnimationCurve& curve) {
        return curve.GetKeyCount() ? curve.GetKey(0).value : 0.0f;
    }
    float MinConstant() const { return scalar * FirstKeyValue(minCurve); }
    float MaxConstant() const { return scalar * FirstKeyValue(maxCurve); }

    // Rebuilds both fast forms from the curves, state and scalar.
    bool BuildCurves();
    // Sets the scalar and rebuilds the fast forms (isOptimized unchanged).
    void SetScalar(float value) {
        scalar = value;
        BuildCurves();
    }
    // For run-time changes of the keys or the state: rebuild and set isOptimized.
    void Rebuild() { isOptimized = BuildCurves(); }

    // scalar times the lowest and highest values of the curves; not reordered.
    MinMaxPair GetScalarRange() const;
    float FindMinValue() const;
    float FindMaxValue() const;
    MinMaxPair GetIntegralRange() const;
    MinMaxPair GetDoubleIntegralRange() const;
    bool FitsPolynomialCurves() const;
    void BuildPolynomialCurves(PiecewiseCubic& outMax, PiecewiseCubic& outMin) const;

    static const char* GetTypeString() { return "MinMaxCurve"; }
    static constexpr size_t kMinSerializedByteSize = 4 + 2 * AnimationCurve::kMinSerializedByteSize + 4;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(scalar, "scalar");
        transfer.Transfer(maxCurve, "maxCurve");
        transfer.Transfer(minCurve, "minCurve");
        transfer.Transfer(minMaxState, "minMaxState");
        transfer.Align();
        if constexpr (TransferFunction::IsReading()) isOptimized = BuildCurves();
    }
};

// The range of one curve's values over its keys (extremes inside segments too).
void CalculateCurveRange(const AnimationCurve& curve, float& low, float& high);

// A colour that is a constant, a gradient, or a random blend (byte k) between
// two colours or two gradients.
class MinMaxGradient {
public:
    MinMaxGradient();

    Gradient maxGradient;
    Gradient minGradient;
    uint32_t minColor = 0xFFFFFFFFu;  // packed, red in the low byte
    uint32_t maxColor = 0xFFFFFFFFu;
    int16_t minMaxState = kMinMaxScalar;

    // Directly from the gradients.
    uint32_t Evaluate(float t, uint8_t k) const;
    // The tables of the gradients this state uses (min only in state 3).
    void InitializeOptimized(BakedGradient& outMax, BakedGradient& outMin) const;
    // Through tables built by InitializeOptimized.
    uint32_t EvaluateOptimized(const BakedGradient& max, const BakedGradient& min, float t, uint8_t k) const;

    static const char* GetTypeString() { return "MinMaxGradient"; }
    static constexpr size_t kMinSerializedByteSize = 2 * 68 + 12;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(maxGradient, "maxGradient");
        transfer.Transfer(minGradient, "minGradient");
        GradientDetail::PackedColor packedMin{minColor}, packedMax{maxColor};
        transfer.Transfer(packedMin, "minColor");
        transfer.Transfer(packedMax, "maxColor");
        if constexpr (TransferFunction::IsReading()) {
            minColor = packedMin.rgba;
            maxColor = packedMax.rgba;
        }
        transfer.Transfer(minMaxState, "minMaxState");
        transfer.Align();
    }
};

// The 16-bit gradient time of a normalised time.
inline uint32_t GradientTime(float t) {
    if (!(t > 0.0f)) return 0;
    if (t > 1.0f) return 65535;
    return uint32_t(t * 65535.0f + 0.5f);
}

// Blends packed c0 towards c1 by f (0..256; 256 gives c1 exactly).
inline uint32_t BlendPacked(uint32_t c0, uint32_t c1, uint32_t f) {
    const uint32_t rb = ((c0 & 0x00FF00FFu) + ((((c1 & 0x00FF00FFu) - (c0 & 0x00FF00FFu)) * f) >> 8)) & 0x00FF00FFu;
    const uint32_t ga =
        ((c0 & 0xFF00FF00u) + (((c1 >> 8) & 0x00FF00FFu) - ((c0 & 0xFF00FF00u) >> 8)) * f) & 0xFF00FF00u;
    return rb | ga;
}

// A gradient at 16-bit time u, directly from its keys.
uint32_t EvaluateGradientDirect(const Gradient& gradient, uint32_t u);
// Through its table.
inline uint32_t EvaluateGradientTable(const BakedGradient& table, uint32_t u) {
    const int n = table.keyCount;
    if (n < 2) return 0xFFFFFFFFu;
    if (u < table.times[0]) u = table.times[0];
    if (u > table.times[n - 1]) u = table.times[n - 1];
    // The first i with u <= times[i + 1] is the number of later times below u:
    // counted without branches, since particle ages come in no order.
    int i = 0;
    for (int k = 1; k + 1 < n; ++k) i += table.times[k] < u ? 1 : 0;
    const uint32_t f = ((u - table.times[i]) * table.inverseSpans[i + 1]) >> 16;
    return BlendPacked(GradientDetail::Pack(table.colors[i]), GradientDetail::Pack(table.colors[i + 1]), f);
}

