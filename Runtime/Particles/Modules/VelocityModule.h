#pragma once
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"

// Velocity over lifetime, per axis, in local or world space.
class VelocityModule : public ParticleSystemModule {
public:
    static constexpr uint32_t kRandomId = 0xE0FBD834u;
    VelocityModule() : ParticleSystemModule(false) {}
    MinMaxCurve x, y, z;
    bool inWorldSpace = false;

    ORVAN_PARTICLE_MODULE_TYPE(VelocityModule, 292, false)
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferBase(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Align();
    }
};
