#pragma once
#include <cmath>

#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleStorage.h"

// Helpers the per-particle modules share.
namespace ParticleModuleDetail {

// The normalised age: 0 at birth, 1 at death.
inline float NormalizedAge(const ParticleStorage& p, size_t i) {
    const float start = p.initialLifetime[i];
    return start > 0.0f ? (start - p.lifetime[i]) / start : 1.0f;
}

// |velocity + module velocity| mapped by the range's scale and offset, clamped to [0, 1].
inline float MappedSpeed(const ParticleStorage& p, size_t i, float scale, float offset) {
    const float t = Magnitude(p.velocity[i] + p.moduleVelocity[i]) * scale + offset;
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

// The size, rotation, velocity and force modules' curve at tau: in the two
// random states both curves at tau (not the first keys).
inline float CurveAt(MinMaxCurve& curve, float tau, float r) {
    switch (curve.minMaxState) {
        case kMinMaxScalar: return curve.scalar;
        default:
            if (curve.isOptimized) {
                if (curve.minMaxState == kMinMaxCurve) return curve.optimizedMax.Evaluate(tau);
                return (1.0f - r) * curve.optimizedMin.Evaluate(tau) + r * curve.optimizedMax.Evaluate(tau);
            }
            {
                const float max = curve.maxCurve.Evaluate(tau) * curve.scalar;
                if (curve.minMaxState == kMinMaxTwoCurves)
                    return r * max + (1.0f - r) * curve.minCurve.Evaluate(tau) * curve.scalar;
                return max;
            }
    }
}

// Channel-wise c * (g + 1) >> 8.
inline uint32_t MultiplyPacked(uint32_t c, uint32_t g) {
    const uint32_t r = (((c & 0xFFu) * ((g & 0xFFu) + 1)) >> 8);
    const uint32_t gr = ((((c >> 8) & 0xFFu) * (((g >> 8) & 0xFFu) + 1)) >> 8);
    const uint32_t b = ((((c >> 16) & 0xFFu) * (((g >> 16) & 0xFFu) + 1)) >> 8);
    const uint32_t a = (((c >> 24) * ((g >> 24) + 1)) >> 8);
    return r | (gr << 8) | (b << 16) | (a << 24);
}

}  // namespace ParticleModuleDetail
