#include "Runtime/Particles/ParticleSystemUpdate.h"

#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Player/TimeManager.h"

ActiveParticleSystems& GetActiveParticleSystems() {
    static ActiveParticleSystems s_Active = [] {
        ActiveParticleSystems active;
        active.systems.reserve(32);
        return active;
    }();
    return s_Active;
}

void ActiveParticleSystems::Add(ParticleSystem& system) {
    if (system.activeIndex != -1) return;
    system.activeIndex = int32_t(systems.size());
    systems.push_back(&system);
}

void ActiveParticleSystems::Remove(ParticleSystem& system) {
    const int32_t index = system.activeIndex;
    if (index < 0 || size_t(index) >= systems.size()) return;
    ParticleSystem* last = systems.back();
    systems[size_t(index)] = last;
    last->activeIndex = index;
    systems.pop_back();
    system.activeIndex = -1;
}

namespace {
float FrameDeltaTime() {
    TimeManager* time = GetTimeManager();
    return time ? float(time->GetDeltaTime()) : 0.0f;
}
}  // namespace

void StartBatchedUpdate() {
    ActiveParticleSystems& active = GetActiveParticleSystems();
    const float dt = FrameDeltaTime();
    if (dt == 0.0f) return;
    active.batchInFlight = true;
    // Index loop: a finishing system may leave the list (the last one moves into its index).
    for (size_t i = 0; i < active.systems.size();) {
        ParticleSystem* system = active.systems[i];
        system->PrepareUpdate(false, dt);
        system->Advance(false, false, system->raycastBudget, dt);
        system->FinishUpdate();
        if (!system->IsAlive()) {
            active.Remove(*system);
            continue;
        }
        ++i;
    }
}

void EndBatchedUpdate() {
    ActiveParticleSystems& active = GetActiveParticleSystems();
    active.batchInFlight = false;
    // A stopping system whose last particle died stops.
    for (size_t i = 0; i < active.systems.size();) {
        ParticleSystem* system = active.systems[i];
        ParticleSystemRuntime& runtime = system->GetRuntime();
        if (runtime.emissionStopped && system->GetParticleCount() == 0 && system->GetStagingParticles().empty()) {
            runtime.isPlaying = 0;
            active.Remove(*system);
            continue;
        }
        ++i;
    }
}

void CompletePendingParticleUpdates(ParticleSystem&) {
    // The update runs on the main thread inside StartBatchedUpdate: nothing is pending outside it.
}
