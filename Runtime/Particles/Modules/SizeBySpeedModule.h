#pragma once
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Particles/ParticleStorage.h"

// Size by speed: the speeds range.x to range.y map to curve times 0 to 1.
class SizeBySpeedModule : public ParticleSystemModule {
public:
    static constexpr uint32_t kRandomId = 0xF3857F6Fu;
    SizeBySpeedModule() : ParticleSystemModule(false), range(0.0f, 1.0f) {}
    MinMaxCurve curve;
    Vector2f range;

    // range.x at most range.y - 0.001.
    void CheckConsistency() {
        if (range.x > range.y - 0.001f) range.x = range.y - 0.001f;
    }

    void Update(const ParticleStorage& particles, float* sizes, size_t from, size_t to);

    ORVAN_PARTICLE_MODULE_TYPE(SizeBySpeedModule, 108, false)
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferBase(transfer);
        transfer.Transfer(curve, "curve");
        transfer.Transfer(range, "range");
    }
};
