#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"

// The counter pair a caller keeps between emission counts: the reciprocal of
// the last amount and the fractional particle carried over.
struct EmissionCounter {
    float inverse = 0.0f;
    float remainder = 0.0f;
};

// The emission part of the module, as sub-emitter records copy it.
struct EmissionData {
    static constexpr int kMaxBursts = 4;
    int32_t type = 0;  // 0 over time, 1 over distance
    MinMaxCurve rate;
    float burstTime[kMaxBursts] = {0, 0, 0, 0};
    uint16_t burstParticleCount[kMaxBursts] = {30, 30, 30, 30};
    uint8_t burstCount = 0;
};

// How many particles a system emits: a rate over its loop (or over the
// distance its emitter moves) and up to four bursts at times in the loop.
class EmissionModule : public ParticleSystemModule {
public:
    enum { kEmissionTypeTime = 0, kEmissionTypeDistance = 1 };

    EmissionModule() : ParticleSystemModule(true) {}

    const EmissionData& GetEmissionData() const { return m_Data; }
    EmissionData& GetEmissionData() { return m_Data; }

    // Clamps the rate and burst times; a burst count above 4 counts as 4.
    void CheckConsistency();

    // total: rate and bursts; byRate: the rate's particles alone. Updates the counter.
    static void CalculateEmission(EmissionCounter& counter, int& total, int& byRate, EmissionData& data,
                                  const Vector3f& emitterVelocity, float previousTime, float currentTime, float step,
                                  float duration);

    ORVAN_PARTICLE_MODULE_TYPE(EmissionModule, 132, false)
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferBase(transfer);
        transfer.Transfer(m_Data.type, "m_Type");
        transfer.Transfer(m_Data.rate, "rate");
        static constexpr const char* kCounts[] = {"cnt0", "cnt1", "cnt2", "cnt3"};
        static constexpr const char* kTimes[] = {"time0", "time1", "time2", "time3"};
        for (int i = 0; i < EmissionData::kMaxBursts; ++i) transfer.Transfer(m_Data.burstParticleCount[i], kCounts[i]);
        for (int i = 0; i < EmissionData::kMaxBursts; ++i) transfer.Transfer(m_Data.burstTime[i], kTimes[i]);
        transfer.Transfer(m_Data.burstCount, "m_BurstCount");
        transfer.Align();
    }

private:
    EmissionData m_Data;
};
