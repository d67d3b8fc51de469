#pragma once
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Particles/ParticleStorage.h"

// Colour by speed: the speeds range.x to range.y map to gradient times 0 to 1.
class ColorBySpeedModule : public ParticleSystemModule {
public:
    static constexpr uint32_t kRandomId = 0x40EB95E4u;
    ColorBySpeedModule() : ParticleSystemModule(false), range(0.0f, 1.0f) {}
    MinMaxGradient gradient;
    Vector2f range;

    void CheckConsistency() {
        if (range.x > range.y - 0.001f) range.x = range.y - 0.001f;
    }

    // Multiplies the colours [from, to) by the gradient at each particle's mapped speed.
    void Update(const ParticleStorage& particles, uint32_t* colors, size_t from, size_t to) const;

    ORVAN_PARTICLE_MODULE_TYPE(ColorBySpeedModule, 160, false)
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferBase(transfer);
        transfer.Transfer(gradient, "gradient");
        transfer.Transfer(range, "range");
    }
};
