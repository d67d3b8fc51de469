#pragma once
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Particles/ParticleStorage.h"
#include "Runtime/Particles/ParticleSystemState.h"
#include "Runtime/Particles/ParticleRandom.h"

// Force over lifetime, per axis; its own generator (seeded with 0, never
// reseeded) serves randomizePerFrame.
class ForceModule : public ParticleSystemModule {
public:
    static constexpr uint32_t kRandomId = 0x12460F3Bu;
    ForceModule() : ParticleSystemModule(false), random(0) {}
    MinMaxCurve x, y, z;
    bool inWorldSpace = false;
    bool randomizePerFrame = false;
    XorShift128 random;

    // Adds force x dt to the velocities.
    void Update(const ParticleSystemSettings& settings, const ParticleSystemRuntime& state,
                ParticleStorage& particles, size_t from, size_t to, float dt);
    // Closed form over every particle's whole age (randomizePerFrame clear).
    void UpdateProcedural(const ParticleSystemSettings& settings, const ParticleSystemRuntime& state,
                          ParticleStorage& particles);
    // The box the force's displacement can reach within a lifetime of maxLifetime.
    void CalculateProceduralBounds(Vector3f& boundsMin, Vector3f& boundsMax, const Matrix4x4f& localToWorld,
                                   float maxLifetime) const;

    ORVAN_PARTICLE_MODULE_TYPE(ForceModule, 292, false)
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferBase(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Transfer(randomizePerFrame, "randomizePerFrame");
        transfer.Align();
    }
};
