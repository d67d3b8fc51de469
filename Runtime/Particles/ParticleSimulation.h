#pragma once

class ParticleSystem;

// What the particle simulation does for a system: emitting, moving and
// ageing its particles, on the job workers. A system without one installed
// keeps its settings and its play state and never has live particles.
class IParticleSimulation {
public:
    virtual ~IParticleSimulation() = default;
    // Waits until no job updates the system any more.
    virtual void CompletePendingUpdates(ParticleSystem& system) = 0;
    // The system started playing; prewarm: run it as if it had already
    // played for one duration.
    virtual void Play(ParticleSystem& system, bool prewarm) = 0;
    // Emission ended; the live particles go on.
    virtual void Stop(ParticleSystem& system) = 0;
    // Every particle of the system and of its sub-emitters was removed.
    virtual void Clear(ParticleSystem& system) = 0;
    // One update of the system outside the frame's pass.
    virtual void UpdateOnce(ParticleSystem& system) = 0;
};

// Null until the particle subsystem installs one. Main thread.
IParticleSimulation* GetParticleSimulation();
void SetParticleSimulation(IParticleSimulation* simulation);
