#pragma once
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Particles/ParticleStorage.h"

// Size over lifetime: the curve multiplies each particle's start size.
class SizeModule : public ParticleSystemModule {
public:
    static constexpr uint32_t kRandomId = 0x8D2C8431u;
    SizeModule() : ParticleSystemModule(false) {}
    MinMaxCurve curve;

    // Multiplies the sizes [from, to) by the curve at each particle's age (never below 0).
    void Update(const ParticleStorage& particles, float* sizes, size_t from, size_t to);

    ORVAN_PARTICLE_MODULE_TYPE(SizeModule, 100, false)
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferBase(transfer);
        transfer.Transfer(curve, "curve");
    }
};
