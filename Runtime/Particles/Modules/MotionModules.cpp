#include <cmath>

#include "Runtime/Particles/Modules/ClampVelocityModule.h"
#include "Runtime/Particles/Modules/ForceModule.h"
#include "Runtime/Particles/Modules/ModuleCurves.h"
#include "Runtime/Particles/Modules/VelocityModule.h"
#include "Runtime/Particles/ParticleRandom.h"

using namespace ParticleModuleDetail;

namespace {

bool AllScalar(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z) {
    return x.minMaxState == kMinMaxScalar && y.minMaxState == kMinMaxScalar && z.minMaxState == kMinMaxScalar;
}
bool AllOptimized(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z) {
    return x.isOptimized && y.isOptimized && z.isOptimized;
}
bool IsRandom(const MinMaxCurve& c) { return c.minMaxState == kMinMaxTwoCurves || c.minMaxState == kMinMaxTwoScalars; }

// One axis in the second case: the optimized forms, blended only in the random states.
float OptimizedAxis(const MinMaxCurve& c, float t, float r) {
    return IsRandom(c) ? (1.0f - r) * c.optimizedMin.Evaluate(t) + r * c.optimizedMax.Evaluate(t)
                       : c.optimizedMax.Evaluate(t);
}
// One axis in the third case: the max curve times the scalar, blended with the min curve in state 2.
float KeyedAxis(MinMaxCurve& c, float t, float r) {
    const float v = c.maxCurve.Evaluate(t) * c.scalar;
    return c.minMaxState == kMinMaxTwoCurves ? r * v + (1.0f - r) * c.minCurve.Evaluate(t) * c.scalar : v;
}

// The three curves' vector for one particle by the velocity and force modules' cases.
Vector3f AxesAt(MinMaxCurve& x, MinMaxCurve& y, MinMaxCurve& z, int kind, float t, const float r[3]) {
    if (kind == 1) return Vector3f(x.scalar, y.scalar, z.scalar);
    if (kind == 2) return Vector3f(OptimizedAxis(x, t, r[0]), OptimizedAxis(y, t, r[1]), OptimizedAxis(z, t, r[2]));
    return Vector3f(KeyedAxis(x, t, r[0]), KeyedAxis(y, t, r[1]), KeyedAxis(z, t, r[2]));
}

void ThreeDraws(uint32_t seed, uint32_t id, float r[3]) {
    XorShift128 random(seed + id);
    for (int k = 0; k < 3; ++k) r[k] = random.NextClosedFloat();
}

}  // namespace

void VelocityModule::Update(const ParticleSystemSettings& settings, const ParticleSystemRuntime& state,
                            ParticleStorage& particles, size_t from, size_t to) {
    Matrix4x4f m;
    const bool convert = GetSpaceTransform(!settings.moveWithTransform, inWorldSpace, state.localToWorld, m);
    const int kind = AllScalar(x, y, z) ? 1 : (AllOptimized(x, y, z) ? 2 : 3);
    for (size_t i = from; i < to; ++i) {
        float r[3];
        ThreeDraws(particles.seed[i], kRandomId, r);
        Vector3f v = AxesAt(x, y, z, kind, NormalizedAge(particles, i), r);
        if (convert) v = m.MultiplyVector3(v);
        particles.moduleVelocity[i] += v;
    }
}

void ForceModule::Update(const ParticleSystemSettings& settings, const ParticleSystemRuntime& state,
                         ParticleStorage& particles, size_t from, size_t to, float dt) {
    Matrix4x4f m;
    const bool convert = GetSpaceTransform(!settings.moveWithTransform, inWorldSpace, state.localToWorld, m);
    const int kind = AllScalar(x, y, z) ? 1 : (AllOptimized(x, y, z) ? 2 : 3);
    for (size_t i = from; i < to; ++i) {
        const float t = NormalizedAge(particles, i);
        Vector3f f;
        if (randomizePerFrame) {
            float r[3];
            for (int k = 0; k < 3; ++k) r[k] = random.NextClosedFloat();
            f = Vector3f(x.Evaluate(t, r[0]), y.Evaluate(t, r[1]), z.Evaluate(t, r[2]));
        } else {
            float r[3];
            ThreeDraws(particles.seed[i], kRandomId, r);
            f = AxesAt(x, y, z, kind, t, r);
        }
        if (convert) f = m.MultiplyVector3(f);
        particles.velocity[i] += f * dt;
    }
}

void ClampVelocityModule::Update(const ParticleSystemSettings& settings, const ParticleSystemRuntime& state,
                                 ParticleStorage& particles, size_t from, size_t to) {
    if (!separateAxis) {
        for (size_t i = from; i < to; ++i) {
            const float t = NormalizedAge(particles, i);
            float limit;
            if (magnitude.minMaxState == kMinMaxScalar) {
                limit = magnitude.scalar;
            } else if (magnitude.isOptimized) {
                if (IsRandom(magnitude)) {
                    const float r = GenerateParticleRandom01(particles.seed[i], kRandomId);
                    limit = (1.0f - r) * magnitude.optimizedMin.Evaluate(t) + r * magnitude.optimizedMax.Evaluate(t);
                } else {
                    limit = magnitude.optimizedMax.Evaluate(t);
                }
            } else {
                const float r = GenerateParticleRandom01(particles.seed[i], kRandomId);
                limit = KeyedAxis(magnitude, t, r);
            }
            const Vector3f v = particles.velocity[i] + particles.moduleVelocity[i];
            const float speed = Magnitude(v);
            const Vector3f direction = speed > 0.00001f ? v / speed : Vector3f(0, 0, 0);
            const float limited = limit < speed ? limit * dampen + (1.0f - dampen) * speed : speed;
            particles.velocity[i] = direction * limited - particles.moduleVelocity[i];
        }
        return;
    }
    Matrix4x4f first, second;
    const bool convert =
        GetSpaceTransformPair(!settings.moveWithTransform, inWorldSpace, state.localToWorld, first, second);
    for (size_t i = from; i < to; ++i) {
        float r[3];
        ThreeDraws(particles.seed[i], kRandomId, r);
        Vector3f v = particles.velocity[i] + particles.moduleVelocity[i];
        if (convert) v = first.MultiplyVector3(v);
        const float t = NormalizedAge(particles, i);
        const float limits[3] = {x.Evaluate(t, r[0]), y.Evaluate(t, r[1]), z.Evaluate(t, r[2])};
        Vector3f limited;
        for (int c = 0; c < 3; ++c) {
            const float a = std::fabs(v[c]);
            const float l = limits[c];
            const float reduced = a > l ? l * dampen + (1.0f - dampen) * a : a;
            limited[c] = v[c] < 0.0f ? -reduced : reduced;
        }
        Vector3f result = limited - particles.moduleVelocity[i];
        if (convert) result = second.MultiplyVector3(result);
        particles.velocity[i] = result;
    }
}
