#include "Runtime/Particles/Modules/UVModule.h"

#include <cmath>

#include "Runtime/Particles/Modules/ModuleCurves.h"

void UVModule::Update(const ParticleStorage& particles, float* frames, size_t from, size_t to) {
    if (animationType != 0 && animationType != 1) return;
    const float h = 1.0f / float(tilesY);
    for (size_t i = from; i < to; ++i) {
        const float a = ParticleModuleDetail::NormalizedAge(particles, i);
        const float v = frameOverTime.Evaluate(a, GenerateParticleRandom01(particles.seed[i], kFrameRandomId));
        const float cv = cycles * v;
        const float u = cv - std::floor(cv);
        if (animationType == 0) {
            frames[i] = u;
            continue;
        }
        // The row index is kept inside the sheet: a random value of exactly 1 would pick the row past the last.
        int32_t row;
        if (randomRow) {
            row = SaturatingFloatToInt(float(tilesY) * GenerateParticleRandom01(particles.seed[i], kRowRandomId));
        } else {
            row = SaturatingFloatToInt(float(tilesY) * (h * float(rowIndex)));
        }
        if (row > tilesY - 1) row = tilesY - 1;
        if (row < 0) row = 0;
        const float start = h * float(row);
        frames[i] = randomRow ? (1.0f - u) * start + u * (start + h) : (start + h) * u + start * (1.0f - u);
    }
}
