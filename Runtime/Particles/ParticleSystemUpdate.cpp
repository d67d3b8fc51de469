#include "Runtime/Particles/ParticleSystemUpdate.h"

#include <algorithm>

#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Threads/JobScheduler.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Player/Modules/IRaycast.h"
#include "Runtime/Player/QualitySettings.h"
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

// A system with fewer particles advances in about a microsecond, less than
// waking a worker costs its submitter: it advances at once on the caller.
constexpr size_t kMinParticlesForAWorker = 256;

bool WorthAWorker(ParticleSystem& system) {
    return system.GetParticleCount() + system.GetStagingParticles().size() >= kMinParticlesForAWorker;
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
    active.messageSenders.clear();
    for (ParticleSystem* system : active.batch) {
        system->FinishUpdate();
        system->GetRuntime().queueSubEmits = 0;
        if (system->GetParticles().HasCollisionHits()) active.messageSenders.push_back(system->GetInstanceID());
    }
    active.batch.clear();
    // Scripts hearing of collisions may destroy other systems: each is found again by its ID.
    for (int32_t id : active.messageSenders)
        if (auto* system = dynamic_cast<ParticleSystem*>(ResolveInstanceID(id))) system->SendCollisionMessages();
    active.messageSenders.clear();
}

}  // namespace

void StartBatchedUpdate() { StartBatchedUpdate(FrameDeltaTime()); }

bool NeedsWorldRaycasts(const ParticleSystem& system) {
    if (!HasIRaycast() || !system.GetGameObjectPtr() || !system.GetGameObject().IsActive()) return false;
    const CollisionModule& collision = system.GetCollisionModule();
    return collision.enabled && collision.type == CollisionModule::kTypeWorld && system.raycastCountdown == 0;
}

void AssignRaycastBudgets(std::vector<ParticleSystem*>& systems, int total) {
    int sharing = 0;
    for (ParticleSystem* system : systems) {
        const int quality = system->GetCollisionModule().quality;
        if (quality != system->collisionQualitySeen) {
            system->raycastPeriod = quality == CollisionModule::kQualityLow ? 4 : 0;
            system->raycastCountdown = system->raycastPeriod;
            system->collisionQualitySeen = quality;
        }
        system->raycastBudget = 0;
        if (NeedsWorldRaycasts(*system)) {
            if (quality == CollisionModule::kQualityHigh)
                system->raycastBudget = int32_t(system->GetParticleCount());
            else
                ++sharing;
        }
    }
    if (sharing > 0) {
        auto shares = [](const ParticleSystem& system) {
            return system.collisionQualitySeen != CollisionModule::kQualityHigh && NeedsWorldRaycasts(system);
        };
        const int share = std::max(0, total / sharing);
        for (ParticleSystem* system : systems) {
            if (!shares(*system)) continue;
            const int budget = std::min(share, int(system->GetParticleCount()));
            system->raycastBudget = budget;
            total = std::max(0, total - budget);
        }
        for (ParticleSystem* system : systems) {
            if (!shares(*system)) continue;
            const int extra = std::min(int(system->GetParticleCount()) - system->raycastBudget, total);
            system->raycastBudget += extra;
            total -= extra;
        }
    }
    for (ParticleSystem* system : systems) {
        if (system->raycastCountdown != 0)
            --system->raycastCountdown;
        else
            system->raycastCountdown = system->raycastPeriod;
    }
}

void StartBatchedUpdate(float dt) {
    ActiveParticleSystems& active = GetActiveParticleSystems();
    CompleteBatch(active);
    if (dt < 0.0001f || active.systems.empty()) return;
    // Systems whose object is gone or inactive leave the list; the one moved
    // into a freed index is examined next.
    for (size_t i = 0; i < active.systems.size();) {
        ParticleSystem* system = active.systems[i];
        if (!system->GetGameObjectPtr() || !system->GetGameObject().IsActive()) {
            active.Remove(*system);
            continue;
        }
        system->GetRuntime().queueSubEmits = 1;  // its sub-emissions wait for the main thread
        system->PrepareUpdate(false, dt);
        ++i;
    }
    if (active.systems.empty()) return;
    active.batch = active.systems;
    active.batchInFlight = true;
    AssignRaycastBudgets(active.batch, GetQualitySettings().GetCurrent().particleRaycastBudget);
    size_t withRaycasts = 0, onWorkers = 0;
    for (ParticleSystem* system : active.batch) {
        system->jobDeltaTime = dt;
        if (system->raycastBudget >= 1)
            ++withRaycasts;
        else if (WorthAWorker(*system))
            ++onWorkers;
    }
    JobScheduler* scheduler = GetJobScheduler();
    // Jobs that cast against the physics world finish before the main thread goes on.
    const int raycastGroup = scheduler && withRaycasts ? scheduler->BeginGroup(int(withRaycasts)) : -1;
    active.group = scheduler && onWorkers ? scheduler->BeginGroup(int(onWorkers)) : -1;
    // The systems were counted before any advanced; never more are sent to
    // the group than it was reserved for.
    size_t submitted = 0;
    for (ParticleSystem* system : active.batch) {
        int group = -1;
        if (system->raycastBudget >= 1) {
            group = raycastGroup;
        } else if (submitted < onWorkers && WorthAWorker(*system)) {
            group = active.group;
            ++submitted;
        }
        if (group < 0 || !scheduler->SubmitJob(group, &AdvanceJob, system, nullptr)) AdvanceJob(system);
    }
    if (raycastGroup >= 0) scheduler->WaitForGroup(raycastGroup);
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
