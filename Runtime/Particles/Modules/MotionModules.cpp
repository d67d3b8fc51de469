#include <cmath>

#include "Runtime/Particles/Modules/ClampVelocityModule.h"
#include "Runtime/Particles/Modules/ForceModule.h"
#include "Runtime/Particles/Modules/ModuleCurves.h"
#include "Runtime/Particles/Modules/ProceduralCurves.h"
#include "Runtime/Graphics/Geometry/GeometryHelpers.h"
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

// The box (lo, hi) turned into the emitter's local space by the inverse of the
// matrix without its translation, as the box of its corners.
void WorldBoxToLocal(Vector3f& lo, Vector3f& hi, const Matrix4x4f& localToWorld) {
    Matrix4x4f inverse;
    localToWorld.InvertAffine(inverse);
    inverse.SetPosition(Vector3f(0, 0, 0));
    AABB box;
    TransformAABBByCorners(AABB((lo + hi) * 0.5f, (hi - lo) * 0.5f), inverse, box);
    lo = box.GetMin();
    hi = box.GetMax();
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

void VelocityModule::UpdateProcedural(const ParticleSystemSettings& settings, const ParticleSystemRuntime& state,
                                      ParticleStorage& particles) {
    Matrix4x4f m;
    const bool convert = GetSpaceTransform(!settings.moveWithTransform, inWorldSpace, state.localToWorld, m);
    const IntegratedCurvePair ix(x, false), iy(y, false), iz(z, false);
    const size_t count = particles.size();
    for (size_t i = 0; i < count; ++i) {
        float r[3];
        ThreeDraws(particles.seed[i], kRandomId, r);
        const float a = NormalizedAge(particles, i);
        const float L = particles.initialLifetime[i];
        Vector3f d(L * ix.Blend(a, r[0]), L * iy.Blend(a, r[1]), L * iz.Blend(a, r[2]));
        Vector3f v(x.Evaluate(a, r[0]), y.Evaluate(a, r[1]), z.Evaluate(a, r[2]));
        if (convert) {
            d = m.MultiplyVector3(d);
            v = m.MultiplyVector3(v);
        }
        particles.position[i] += d;
        particles.moduleVelocity[i] += v;
    }
}

void VelocityModule::CalculateProceduralBounds(Vector3f& boundsMin, Vector3f& boundsMax,
                                               const Matrix4x4f& localToWorld, float maxLifetime) const {
    const MinMaxPair rx = x.GetIntegralRange(), ry = y.GetIntegralRange(), rz = z.GetIntegralRange();
    boundsMin = Vector3f(rx.min, ry.min, rz.min) * maxLifetime;
    boundsMax = Vector3f(rx.max, ry.max, rz.max) * maxLifetime;
    if (inWorldSpace) WorldBoxToLocal(boundsMin, boundsMax, localToWorld);
}

void ForceModule::UpdateProcedural(const ParticleSystemSettings& settings, const ParticleSystemRuntime& state,
                                   ParticleStorage& particles) {
    Matrix4x4f m;
    const bool convert = GetSpaceTransform(!settings.moveWithTransform, inWorldSpace, state.localToWorld, m);
    const IntegratedCurvePair ix(x, false), iy(y, false), iz(z, false);
    const IntegratedCurvePair jx(x, true), jy(y, true), jz(z, true);
    const size_t count = particles.size();
    for (size_t i = 0; i < count; ++i) {
        float r[3];
        ThreeDraws(particles.seed[i], kRandomId, r);
        const float a = NormalizedAge(particles, i);
        const float L = particles.initialLifetime[i];
        const float L2 = L * L;
        Vector3f dv(L * ix.Blend(a, r[0]), L * iy.Blend(a, r[1]), L * iz.Blend(a, r[2]));
        Vector3f dp(L2 * jx.Blend(a, r[0]), L2 * jy.Blend(a, r[1]), L2 * jz.Blend(a, r[2]));
        if (convert) {
            dv = m.MultiplyVector3(dv);
            dp = m.MultiplyVector3(dp);
        }
        particles.position[i] += dp;
        particles.velocity[i] += dv;
    }
}

void ForceModule::CalculateProceduralBounds(Vector3f& boundsMin, Vector3f& boundsMax, const Matrix4x4f& localToWorld,
                                            float maxLifetime) const {
    const MinMaxPair rx = x.GetDoubleIntegralRange(), ry = y.GetDoubleIntegralRange(),
                     rz = z.GetDoubleIntegralRange();
    const float L2 = maxLifetime * maxLifetime;
    boundsMin = Vector3f(rx.min, ry.min, rz.min) * L2;
    boundsMax = Vector3f(rx.max, ry.max, rz.max) * L2;
    if (inWorldSpace) WorldBoxToLocal(boundsMin, boundsMax, localToWorld);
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
