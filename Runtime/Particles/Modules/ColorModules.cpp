#include "Runtime/Particles/Modules/ColorBySpeedModule.h"
#include "Runtime/Particles/Modules/ColorModule.h"
#include "Runtime/Particles/Modules/ModuleCurves.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/Particles/ParticleSystemState.h"

namespace {

using namespace ParticleModuleDetail;

// The colour of a particle's gradient at t through the tables; false leaves the colour as it is.
template <class TimeOf>
void MultiplyByGradient(const MinMaxGradient& gradient, uint32_t id, const ParticleStorage& particles,
                        uint32_t* colors, size_t from, size_t to, TimeOf timeOf) {
    BakedGradient max{}, min{};
    const int16_t state = gradient.minMaxState;
    if (state == kMinMaxCurve || state == kMinMaxTwoScalars) gradient.InitializeOptimized(max, min);
    if (state == kMinMaxCurve) {
        if (max.keyCount < 2) return;
        for (size_t i = from; i < to; ++i)
            colors[i] = MultiplyPacked(colors[i], EvaluateGradientTable(max, GradientTime(timeOf(i))));
        return;
    }
    for (size_t i = from; i < to; ++i) {
        const uint32_t u = GradientTime(timeOf(i));
        uint32_t g;
        if (state == kMinMaxCurve) {
            if (max.keyCount < 2) continue;
            g = EvaluateGradientTable(max, u);
        } else if (state == kMinMaxTwoScalars) {
            const uint8_t k = GenerateParticleRandomByte(particles.seed[i], id);
            g = BlendPacked(EvaluateGradientTable(min, u), EvaluateGradientTable(max, u), k);
        } else if (state == kMinMaxTwoCurves) {
            g = BlendPacked(gradient.minColor, gradient.maxColor, GenerateParticleRandomByte(particles.seed[i], id));
        } else {
            g = gradient.maxColor;
        }
        colors[i] = MultiplyPacked(colors[i], g);
    }
}

}  // namespace

void ColorModule::Update(const ParticleStorage& particles, uint32_t* colors, size_t from, size_t to) const {
    // The arrays' own pointers, read once: the colour stores cannot move them.
    const float* start = particles.initialLifetime.data();
    const float* left = particles.lifetime.data();
    MultiplyByGradient(gradient, kRandomId, particles, colors, from, to, [start, left](size_t i) {
        return start[i] > 0.0f ? (start[i] - left[i]) / start[i] : 1.0f;
    });
}

void ColorBySpeedModule::Update(const ParticleStorage& particles, uint32_t* colors, size_t from, size_t to) const {
    float scale, offset;
    GetRangeScaleOffset(range.x, range.y, scale, offset);
    MultiplyByGradient(gradient, kRandomId, particles, colors, from, to,
                       [&](size_t i) { return MappedSpeed(particles, i, scale, offset); });
}
