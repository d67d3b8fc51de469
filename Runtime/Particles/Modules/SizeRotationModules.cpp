#include "Runtime/Particles/Modules/ModuleCurves.h"
#include "Runtime/Particles/Modules/ProceduralCurves.h"
#include "Runtime/Particles/Modules/RotationBySpeedModule.h"
#include "Runtime/Particles/Modules/RotationModule.h"
#include "Runtime/Particles/Modules/SizeBySpeedModule.h"
#include "Runtime/Particles/Modules/SizeModule.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/Particles/ParticleSystemState.h"

using namespace ParticleModuleDetail;

void SizeModule::Update(const ParticleStorage& particles, float* sizes, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
        const float r = GenerateParticleRandom01(particles.seed[i], kRandomId);
        const float v = CurveAt(curve, NormalizedAge(particles, i), r);
        sizes[i] *= v > 0.0f ? v : 0.0f;
    }
}

void SizeBySpeedModule::Update(const ParticleStorage& particles, float* sizes, size_t from, size_t to) {
    float scale, offset;
    GetRangeScaleOffset(range.x, range.y, scale, offset);
    for (size_t i = from; i < to; ++i) {
        const float r = GenerateParticleRandom01(particles.seed[i], kRandomId);
        const float v = CurveAt(curve, MappedSpeed(particles, i, scale, offset), r);
        sizes[i] *= v > 0.0f ? v : 0.0f;
    }
}

void RotationModule::Update(ParticleStorage& particles, size_t from, size_t to) {
    if (!particles.hasAngularSpeed) return;
    for (size_t i = from; i < to; ++i) {
        const float r = GenerateParticleRandom01(particles.seed[i], kRandomId);
        particles.angularSpeed[i] += CurveAt(curve, NormalizedAge(particles, i), r);
    }
}

void RotationBySpeedModule::Update(ParticleStorage& particles, size_t from, size_t to) {
    if (!particles.hasAngularSpeed) return;
    float scale, offset;
    GetRangeScaleOffset(range.x, range.y, scale, offset);
    for (size_t i = from; i < to; ++i) {
        const float r = GenerateParticleRandom01(particles.seed[i], kRandomId);
        particles.angularSpeed[i] += CurveAt(curve, MappedSpeed(particles, i, scale, offset), r);
    }
}

void RotationModule::UpdateProcedural(ParticleStorage& particles) const {
    const IntegratedCurvePair integral(curve, false);
    const size_t count = particles.size();
    for (size_t i = 0; i < count; ++i) {
        const float r = GenerateParticleRandom01(particles.seed[i], kRandomId);
        particles.rotation[i] += particles.initialLifetime[i] * integral.Blend(NormalizedAge(particles, i), r);
    }
}
