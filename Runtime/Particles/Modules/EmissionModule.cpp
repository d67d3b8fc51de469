#include "Runtime/Particles/Modules/EmissionModule.h"

#include <cmath>

#include "Runtime/Particles/ParticleRandom.h"

namespace {

float RateAt(MinMaxCurve& rate, float t) {
    const float v = rate.Evaluate(t, 1.0f);
    return v > 0.0f ? v : 0.0f;
}

}  // namespace

void EmissionModule::CheckConsistency() {
    if (m_Data.burstCount > EmissionData::kMaxBursts) m_Data.burstCount = EmissionData::kMaxBursts;
    MinMaxCurve& rate = m_Data.rate;
    rate.scalar = rate.scalar > 0.0f ? rate.scalar : 0.0f;
    rate.BuildCurves();
    for (int i = 0; i < m_Data.burstCount; ++i)
        if (!(m_Data.burstTime[i] > 0.0f)) m_Data.burstTime[i] = 0.0f;
}

void EmissionModule::CalculateEmission(EmissionCounter& counter, int& total, int& byRate, EmissionData& data,
                                       const Vector3f& emitterVelocity, float previousTime, float currentTime,
                                       float step, float duration) {
    const bool byTime = data.type == kEmissionTypeTime;
    const float c = currentTime > 0.0f ? currentTime : 0.0f;
    const float p = previousTime > 0.0f ? previousTime : 0.0f;
    const bool wrapped = c < p;
    float amount;
    if (!byTime) {
        amount = Magnitude(emitterVelocity) * (RateAt(data.rate, currentTime / duration) * step);
    } else if (wrapped) {
        amount = c * RateAt(data.rate, c / duration) + (duration - p) * RateAt(data.rate, 1.0f);
    } else {
        amount = (c - p) * RateAt(data.rate, c / duration);
    }
    counter.inverse = amount >= 0.0001f ? 1.0f / amount : 1.0f;
    const float sum = amount + counter.remainder;
    const int n = SaturatingFloatToInt(sum);
    counter.remainder = sum - float(n);
    total = byRate = n;
    if (!byTime) return;

    const int bursts = data.burstCount < EmissionData::kMaxBursts ? data.burstCount : EmissionData::kMaxBursts;
    float upper = c;
    if (wrapped) {
        for (int i = 0; i < bursts; ++i)
            if (data.burstTime[i] >= 0.0f && data.burstTime[i] < c) total += data.burstParticleCount[i];
        upper = duration + 0.0001f;
    }
    for (int i = 0; i < bursts; ++i)
        if (data.burstTime[i] >= p && data.burstTime[i] < upper) total += data.burstParticleCount[i];
}
