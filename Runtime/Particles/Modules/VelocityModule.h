#pragma once
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Particles/ParticleStorage.h"
#include "Runtime/Particles/ParticleSystemState.h"

// Velocity over lifetime, per axis, in local or world space.
class VelocityModule : public ParticleSystemModule {
public:
    static constexpr uint32_t kRandomId = 0xE0FBD834u;
    VelocityModule() : ParticleSystemModule(false) {}
    MinMaxCurve x, y, z;
    bool inWorldSpace = false;

    // Adds the curves at each particle's age to its module velocity.
    void Update(const ParticleSystemSettings& settings, const ParticleSystemRuntime& state,
                ParticleStorage& particles, size_t from, size_t to);
    // Closed form over every particle's whole age: the curves' integral into the
    // positions and the curves at the age into the module velocities.
    void UpdateProcedural(const ParticleSystemSettings& settings, const ParticleSystemRuntime& state,
                          ParticleStorage& particles);
    // The box the curves can carry a particle within a lifetime of maxLifetime.
    void CalculateProceduralBounds(Vector3f& boundsMin, Vector3f& boundsMax, const Matrix4x4f& localToWorld,
                                   float maxLifetime) const;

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
