#include "Runtime/Particles/ParticleSystemUpdate.h"

#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Threads/JobScheduler.h"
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

void* AdvanceJob(void* data) {
    ParticleSystem& system = *static_cast<ParticleSystem*>(data);
    system.Advance(false, false, system.raycastBudget, system.jobDeltaTime);
    return nullptr;
}

// Waits for the batch's jobs, then finishes its systems on the main thread.
void CompleteBatch(ActiveParticleSystems& active) {
    if (!active.batchInFlight) return;
    if (active.group >= 0) GetJobScheduler()->WaitForGroup(active.group);
    active.group = -1;
    active.batchInFlight = false;
    for (ParticleSystem* system : active.batch) {
        system->FinishUpdate();
        system->GetRuntime().queueSubEmits = 0;
    }
    active.batch.clear();
}

}  // namespace

void StartBatchedUpdate() { StartBatchedUpdate(FrameDeltaTime()); }

void StartBatchedUpdate(float dt) {
    ActiveParticleSystems& active = GetActiveParticleSystems();
    CompleteBatch(active);
    if (dt == 0.0f || active.systems.empty()) return;
    active.batch = active.systems;
    for (ParticleSystem* system : active.batch) {
        system->GetRuntime().queueSubEmits = 1;  // its sub-emissions wait for the main thread
        system->PrepareUpdate(false, dt);
        system->jobDeltaTime = dt;
    }
    active.batchInFlight = true;
    JobScheduler* scheduler = GetJobScheduler();
    active.group = scheduler ? scheduler->BeginGroup(int(active.batch.size())) : -1;
    for (ParticleSystem* system : active.batch) {
        if (active.group < 0 || !scheduler->SubmitJob(active.group, &AdvanceJob, system, nullptr))
            AdvanceJob(system);
    }
}

void EndBatchedUpdate() {
    ActiveParticleSystems& active = GetActiveParticleSystems();
    CompleteBatch(active);
    // A stopping system whose last particle died stops; a system that is not alive leaves the list.
    for (size_t i = 0; i < active.systems.size();) {
        ParticleSystem* system = active.systems[i];
        ParticleSystemRuntime& runtime = system->GetRuntime();
        if (runtime.emissionStopped && system->GetParticleCount() == 0 && system->GetStagingParticles().empty())
            runtime.isPlaying = 0;
        if (!system->IsAlive()) {
            active.Remove(*system);
            continue;
        }
        ++i;
    }
}

void CompletePendingParticleUpdates(ParticleSystem&) { CompleteBatch(GetActiveParticleSystems()); }
void CompletePendingParticleUpdates() { CompleteBatch(GetActiveParticleSystems()); }
