#pragma once
#include "Runtime/Particles/Modules/ParticleSystemModule.h"

// Wind zones acting on the particles, scaled by the multiplier.
class ExternalForcesModule : public ParticleSystemModule {
public:
    ExternalForcesModule() : ParticleSystemModule(false) {}
    float multiplier = 1.0f;

    ORVAN_PARTICLE_MODULE_TYPE(ExternalForcesModule, 8, false)
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferBase(transfer);
        transfer.Transfer(multiplier, "multiplier");
    }
};
