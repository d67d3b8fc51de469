#pragma once
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Particles/ParticleStorage.h"

// Rotation over lifetime: the curve gives the angular speed (radians per second).
class RotationModule : public ParticleSystemModule {
public:
    static constexpr uint32_t kRandomId = 0x6AED452Eu;
    RotationModule() : ParticleSystemModule(false) {}
    MinMaxCurve curve;

    // Adds the curve at each particle's age to its angular speed.
    void Update(ParticleStorage& particles, size_t from, size_t to);
    // Closed form: the curve's integral over each particle's age into its rotation.
    void UpdateProcedural(ParticleStorage& particles) const;

    ORVAN_PARTICLE_MODULE_TYPE(RotationModule, 100, false)
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferBase(transfer);
        transfer.Transfer(curve, "curve");
    }
};
