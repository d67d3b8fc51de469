#pragma once
#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Particles/ParticleStorage.h"
#include "Runtime/Particles/ParticleSystemState.h"

class WindZoneList;

// Wind zones acting on the particles, scaled by the multiplier.
class ExternalForcesModule : public ParticleSystemModule {
public:
    ExternalForcesModule() : ParticleSystemModule(false) {}
    float multiplier = 1.0f;

    // Main thread, before the update: one record per enabled zone with its
    // strength at the time since the level loaded.
    static void PrepareWindZones(const ParticleSystemSettings& settings, ParticleSystemRuntime& state);
    // The same from a given list and time.
    static void PrepareWindZones(ParticleSystemRuntime& state, const WindZoneList& zones, float time);
    // Directional zones push every particle; spherical ones that reach the
    // last bounds pull towards their centre, fading to nothing at the radius.
    void Update(const ParticleSystemSettings& settings, const ParticleSystemRuntime& state,
                ParticleStorage& particles, size_t from, size_t to, float dt) const;
    static void FreeWindZones(ParticleSystemRuntime& state) { state.windZones.clear(); }

    ORVAN_PARTICLE_MODULE_TYPE(ExternalForcesModule, 8, false)
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferBase(transfer);
        transfer.Transfer(multiplier, "multiplier");
    }
};
