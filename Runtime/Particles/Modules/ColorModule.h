#pragma once
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Particles/ParticleStorage.h"

// Colour over lifetime: the gradient multiplies each particle's start colour.
class ColorModule : public ParticleSystemModule {
public:
    static constexpr uint32_t kRandomId = 0x591BC05Cu;
    ColorModule() : ParticleSystemModule(false) {}
    MinMaxGradient gradient;

    // Multiplies the colours [from, to) of the buffer by the gradient at each particle's age.
    void Update(const ParticleStorage& particles, uint32_t* colors, size_t from, size_t to) const;

    ORVAN_PARTICLE_MODULE_TYPE(ColorModule, 152, false)
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferBase(transfer);
        transfer.Transfer(gradient, "gradient");
    }
};
