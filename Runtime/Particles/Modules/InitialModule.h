#pragma once
#include <cstdint>

#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/Particles/ParticleStorage.h"
#include "Runtime/Particles/ParticleSystemState.h"

// The start values of new particles, gravity and the particle cap. Always
// enabled, whatever a file says.
class InitialModule : public ParticleSystemModule {
public:
    InitialModule();

    MinMaxCurve startLifetime;
    MinMaxCurve startSpeed;
    MinMaxGradient startColor;
    MinMaxCurve startSize;
    MinMaxCurve startRotation;
    float gravityModifier = 0.0f;
    float inheritVelocity = 0.0f;
    int32_t maxNumParticles = 1000;

    // From the settings' seed, or the next counter value when it is 0.
    void ResetSeed(const ParticleSystemSettings& settings);
    // Starts the particles [first, size) at loop time `time` with the emitter matrix.
    void Start(const ParticleSystemSettings& settings, ParticleStorage& particles, const Matrix4x4f& matrix,
               size_t first, float time);
    // Appends the particles of a replay batch that are still alive, aged by
    // the batch's alive time (rate particles also by their spacing), with the
    // start values Start gives; each dead one spends its first draw.
    void StartProcedural(const ParticleSystemSettings& settings, const ParticleSystemRuntime& state,
                         ParticleStorage& particles, const EmissionBatchRecord& record);
    // Gravity into the velocities; clears the module velocities and angular speeds.
    void Update(const ParticleSystemSettings& settings, const ParticleSystemRuntime& state, ParticleStorage& particles,
                size_t from, size_t to, float dt) const;
    // Physics gravity times the modifier, in simulation space; zero without physics.
    Vector3f GetGravity(const ParticleSystemSettings& settings, const ParticleSystemRuntime& state) const;
    // The frame's gravity, asked on the main thread before the update job: the
    // steps then read no other object. Cleared after the update.
    void CacheGravity(const ParticleSystemSettings& settings, const ParticleSystemRuntime& state) {
        m_CachedGravity = GetGravity(settings, state);
        m_HasCachedGravity = true;
    }
    void ClearGravityCache() { m_HasCachedGravity = false; }
    void CheckConsistency();

    const XorShift128& GetRandom() const { return m_Random; }

    ORVAN_PARTICLE_MODULE_TYPE(InitialModule, 480, false)
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        enabled = true;
        TransferBase(transfer);
        transfer.Transfer(startLifetime, "startLifetime");
        transfer.Transfer(startSpeed, "startSpeed");
        transfer.Transfer(startColor, "startColor");
        transfer.Transfer(startSize, "startSize");
        transfer.Transfer(startRotation, "startRotation");
        transfer.Transfer(gravityModifier, "gravityModifier");
        transfer.Transfer(inheritVelocity, "inheritVelocity");
        transfer.Transfer(maxNumParticles, "maxNumParticles");
        enabled = true;
    }

private:
    XorShift128 m_Random;
    Vector3f m_CachedGravity = Vector3f(0, 0, 0);
    bool m_HasCachedGravity = false;
};

// The gravity source the initial module asks; the physics module by default.
// Tests install their own. Main thread.
using ParticleGravityFunction = bool (*)(Vector3f& gravity);
void SetParticleGravitySource(ParticleGravityFunction function);
