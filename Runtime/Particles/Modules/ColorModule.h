#pragma once
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"

// Colour over lifetime: the gradient multiplies each particle's start colour.
class ColorModule : public ParticleSystemModule {
public:
    static constexpr uint32_t kRandomId = 0x591BC05Cu;
    ColorModule() : ParticleSystemModule(false) {}
    MinMaxGradient gradient;

    ORVAN_PARTICLE_MODULE_TYPE(ColorModule, 152, false)
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferBase(transfer);
        transfer.Transfer(gradient, "gradient");
    }
};
