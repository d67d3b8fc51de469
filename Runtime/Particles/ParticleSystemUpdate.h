#pragma once
#include <cstdint>
#include <vector>

class ParticleSystem;

// The systems that need updates each frame. A system is listed exactly when
// its activeIndex is not -1; removal moves the last system into the gap.
struct ActiveParticleSystems {
    std::vector<ParticleSystem*> systems;
    // The systems of the running batch, advanced by the job group.
    std::vector<ParticleSystem*> batch;
    // Instance IDs of the batch's systems with collision events to report.
    std::vector<int32_t> messageSenders;
    int group = -1;
    bool batchInFlight = false;

    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
};

ActiveParticleSystems& GetActiveParticleSystems();

// The frame's particle update: every listed system is prepared on the main
// thread and advanced by one job each on the job scheduler's workers (on the
// caller without a scheduler); the end waits for the jobs, finishes every
// system and stops those whose emission ended and whose last particle died.
// Nothing starts for a frame of delta time 0.
void StartBatchedUpdate();
// The same with the frame time given.
void StartBatchedUpdate(float dt);
void EndBatchedUpdate();

// Whether the system casts its particles against the physics world this
// frame: a raycaster is installed, its object is active, its collision
// module collides with the world and its countdown is at 0.
bool NeedsWorldRaycasts(const ParticleSystem& system);
// Each system's raycastBudget for the frame: high quality casts every
// particle, medium and low share `total` evenly (leftovers to the earliest);
// low quality casts on one frame in five.
void AssignRaycastBudgets(std::vector<ParticleSystem*>& systems, int total);
// Waits for the running batch and finishes its systems (at once when none runs).
void CompletePendingParticleUpdates(ParticleSystem& system);
void CompletePendingParticleUpdates();
