#pragma once
#include <cstdint>
#include <vector>

class ParticleSystem;

// The systems that need updates each frame. A system is listed exactly when
// its activeIndex is not -1; removal moves the last system into the gap.
struct ActiveParticleSystems {
    std::vector<ParticleSystem*> systems;
    bool batchInFlight = false;

    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
};

ActiveParticleSystems& GetActiveParticleSystems();

// The frame's particle update: prepares every listed system, advances it and
// finishes it. Stopped systems whose last particle died stop playing.
void StartBatchedUpdate();
void EndBatchedUpdate();
// Waits until no update touches the system (returns at once when none runs).
void CompletePendingParticleUpdates(ParticleSystem& system);
