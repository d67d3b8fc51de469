#pragma once
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Particles/ParticleStorage.h"
#include "Runtime/Particles/ParticleSystemState.h"

// The velocity limit: per axis or on the speed, removing the fraction dampen
// of the excess per step.
class ClampVelocityModule : public ParticleSystemModule {
public:
    static constexpr uint32_t kRandomId = 0x13371337u;
    ClampVelocityModule() : ParticleSystemModule(false) {}
    MinMaxCurve x, y, z, magnitude;
    bool inWorldSpace = false;
    bool separateAxis = false;
    float dampen = 1.0f;

    void CheckConsistency() {
        dampen = dampen < 0.0f ? 0.0f : (dampen > 1.0f ? 1.0f : dampen);
        for (MinMaxCurve* c : {&x, &y, &z, &magnitude}) {
            c->scalar = c->scalar > 0.0f ? c->scalar : 0.0f;
            c->BuildCurves();
        }
    }

    // Limits the speed (or each component) of [from, to), removing the fraction dampen of the excess.
    void Update(const ParticleSystemSettings& settings, const ParticleSystemRuntime& state,
                ParticleStorage& particles, size_t from, size_t to);

    ORVAN_PARTICLE_MODULE_TYPE(ClampVelocityModule, 392, false)
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferBase(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(magnitude, "magnitude");
        transfer.Transfer(separateAxis, "separateAxis");
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Align();
        transfer.Transfer(dampen, "dampen");
    }
};
