#include "Runtime/Substance/SubstanceSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Misc/PlatformServices.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Threads/WakeSignal.h"
#include "Runtime/Serialize/LoadProgress.h"
#include "Runtime/Substance/ProceduralMaterial.h"
#include "Runtime/Substance/ProceduralTexture.h"
#include "Runtime/Substance/SubstanceArchive.h"

namespace {
SubstanceSystem* s_System = nullptr;
// The longest sleep of the level's wait: jobs that end and uploads end it sooner.
constexpr double kProcessingPollSeconds = 0.01;
}

SubstanceSystem* GetSubstanceSystem() { return s_System; }
void CreateSubstanceSystem() {
    if (!s_System) s_System = new SubstanceSystem;
}
void DestroySubstanceSystem() {
    delete s_System;
    s_System = nullptr;
}

void ReportSemaphoreFailure(const char* verb, int error) {
    char message[96];
    std::snprintf(message, sizeof(message), "Failed to %s a semaphore (errno:%d)\n", verb, error);
    ErrorString(message);
}

SubstanceSystem::SubstanceSystem() {
    if (sem_init(&m_Wake, 0, 0) != 0) ReportSemaphoreFailure("open", errno);
    else m_WakeCreated = true;
    if (proctex::CreateContext(&m_Context, proctex::kContextVersion, 0, this) == proctex::kOk) {
        proctex::SetCallback(m_Context, proctex::kCallbackMalloc, reinterpret_cast<void*>(&OnMalloc));
        proctex::SetCallback(m_Context, proctex::kCallbackFree, reinterpret_cast<void*>(&OnFree));
        proctex::SetCallback(m_Context, proctex::kCallbackInputImageLock, reinterpret_cast<void*>(&OnInputImageLock));
        proctex::SetCallback(m_Context, proctex::kCallbackInputImageUnlock,
                             reinterpret_cast<void*>(&OnInputImageUnlock));
        proctex::SetCallback(m_Context, proctex::kCallbackRaiseMemoryBudget,
                             reinterpret_cast<void*>(&OnRaiseMemoryBudget));
        proctex::SetCallback(m_Context, proctex::kCallbackOutputCompleted,
                             reinterpret_cast<void*>(&OnOutputCompleted));
    }
    m_Thread.SetName("OrvanSubstanceThread");
    m_Thread.Run(&ThreadMain, this, 0, -1);
    m_ProcessorUsageMode = 1;
    m_Thread.SetPriority(0);
}

SubstanceSystem::~SubstanceSystem() {
    m_Thread.SignalQuit();
    if (m_WakeCreated && sem_post(&m_Wake) != 0) ReportSemaphoreFailure("post to", errno);
    m_Thread.WaitForExit(true);
    if (m_Context) proctex::ReleaseContext(m_Context);
    m_Context = nullptr;
    if (m_WakeCreated && sem_destroy(&m_Wake) != 0) ReportSemaphoreFailure("close", errno);
    for (SubstanceJob* job : m_Prepared) DestroyJob(job, false);
    for (SubstanceJob* job : m_Queue) DestroyJob(job, false);
    for (SubstanceJob* job : m_Processed) DestroyJob(job, true);
}

void* SubstanceSystem::ThreadMain(void* self) {
    auto* system = static_cast<SubstanceSystem*>(self);
    while (!system->m_Thread.IsQuitSignaled()) {
        if (system->m_WakeCreated && sem_wait(&system->m_Wake) != 0) ReportSemaphoreFailure("wait on", errno);
        if (system->m_Thread.IsQuitSignaled()) break;
        for (int i = 0; i < kJobsPerWake; ++i) system->ProcessNextJob();
        uint32_t current = system->m_WakePending.load();
        while (!system->m_WakePending.compare_exchange_weak(current, 0)) {
        }
    }
    return nullptr;
}

void SubstanceSystem::DestroyJob(SubstanceJob* job, bool freeOutputs) {
    if (!job) return;
    if (freeOutputs)
        for (auto& [texture, data] : job->outputs) FreeWithLabel(data.pixels, kMemSubstance);
    delete job;
}

void SubstanceSystem::ProcessNextJob() {
    MutexLock process(m_ProcessLock);
    IntegrateWaitingMaterials();
    SubstanceJob* job = nullptr;
    {
        MutexLock queue(m_QueueLock);
        if (m_Queue.empty()) return;
        MutexLock current(m_CurrentJobLock);
        job = m_Queue.front();
        m_CurrentJob = job;
        m_Queue.pop_front();
    }
    ProceduralMaterial& material = *job->material;
    for (const auto& [name, value] : job->inputs) material.ApplyValueToInput(name.c_str(), value);
    m_OutputMap.clear();
    const bool result = material.ComputeOutputs(*job);
    if (material.m_Flags & kProceduralLastOfBatch) {
        UpdateMemoryBudget(material, false, false);
        material.ReleaseTextureInputs();
        material.m_Flags &= ~kProceduralLastOfBatch;
    }
    // The job stops being current as it is handed on: once it stands in the
    // processed list the main thread may take and delete it, and a reader of
    // the current job would follow a freed one. It moves to that list under
    // both locks, so a wait never sees it in neither place.
    if (result) {
        MutexLock processed(m_ProcessedLock);
        m_Processed.push_back(job);
        MutexLock current(m_CurrentJobLock);
        m_CurrentJob = nullptr;
    } else {
        {
            MutexLock current(m_CurrentJobLock);
            m_CurrentJob = nullptr;
        }
        DestroyJob(job, true);
    }
    // The main thread uploads what ended; the level's wait looks again.
    GetLoadingWakeSignal().Notify();
}

void SubstanceSystem::IntegrateWaitingMaterials() {
    // The count is kept under the waiting lock, so this early test reads a
    // value another thread published rather than racing on the array.
    if (m_WaitingCount.load(std::memory_order_acquire) == 0) return;
    MutexLock integration(m_IntegrationLock);
    std::vector<ProceduralMaterial*> copy;
    {
        MutexLock waiting(m_WaitingLock);
        copy = m_Waiting;
    }
    PackSubstances(copy);
    for (ProceduralMaterial* material : copy) {
        const bool failed = (material->m_Flags & kProceduralFailed) != 0;
        const bool idle = !(material->m_Flags & kProceduralGenerateOnce) && IsPlaying() &&
                          (material->m_LoadingBehavior == 0 || material->m_LoadingBehavior == 5);
        if (!failed && !idle) QueueMaterial(*material);
        MutexLock waiting(m_WaitingLock);
        auto it = std::find(m_Waiting.begin(), m_Waiting.end(), material);
        if (it != m_Waiting.end()) m_Waiting.erase(it);
        m_WaitingCount.store(m_Waiting.size(), std::memory_order_release);
    }
    if (!copy.empty()) copy.back()->m_Flags |= kProceduralLastOfBatch;
    // A material that leaves the waiting list without a job may be the last
    // work of the level's wait.
    GetLoadingWakeSignal().Notify();
}

SubstanceJob* SubstanceSystem::FindQueuedJob(ProceduralMaterial& material) {
    MutexLock queue(m_QueueLock);
    for (SubstanceJob* job : m_Queue)
        if (job->material == &material) return job;
    return nullptr;
}

void SubstanceSystem::QueueMaterial(ProceduralMaterial& material) {
    if (material.m_Flags & kProceduralFailed) return;
    if (!material.GetSubstanceHandle()) {
        if (IsPlaying() && (material.m_LoadingBehavior == 0 || material.m_LoadingBehavior == 5))
            material.m_Flags |= kProceduralGenerateOnce;
        QueueForIntegration(material);
        return;
    }
    if (FindQueuedJob(material)) return;
    MutexLock prepared(m_PreparedLock);
    MutexLock queue(m_QueueLock);
    for (auto it = m_Prepared.begin(); it != m_Prepared.end(); ++it)
        if ((*it)->material == &material) {
            m_Queue.push_back(*it);
            m_Prepared.erase(it);
            return;
        }
    m_Queue.push_back(new SubstanceJob(&material));
    AnnounceWork();
}

void SubstanceSystem::QueueForIntegration(ProceduralMaterial& material) {
    if ((material.m_Flags & kProceduralFailed) || material.GetSubstanceHandle()) return;
    SubstanceJob* preparedJob = nullptr;
    {
        MutexLock prepared(m_PreparedLock);
        for (auto it = m_Prepared.begin(); it != m_Prepared.end(); ++it)
            if ((*it)->material == &material) {
                preparedJob = *it;
                m_Prepared.erase(it);
                break;
            }
    }
    // Applied outside the prepared lock: QueueInput takes that lock under the
    // procedural-material lock, which applying takes.
    if (preparedJob) {
        for (const auto& [name, value] : preparedJob->inputs) material.ApplyValueToInput(name.c_str(), value);
        delete preparedJob;
    }
    MutexLock waiting(m_WaitingLock);
    if (std::find(m_Waiting.begin(), m_Waiting.end(), &material) == m_Waiting.end()) m_Waiting.push_back(&material);
    m_WaitingCount.store(m_Waiting.size(), std::memory_order_release);
    AnnounceWork();
}

void SubstanceSystem::QueueInput(ProceduralMaterial& material, const std::string& name, const SubstanceValue& value) {
    if (material.m_Flags & kProceduralFailed) return;
    if (!material.GetSubstanceHandle()) {
        material.ApplyValueToInput(name.c_str(), value);
        return;
    }
    {
        MutexLock queue(m_QueueLock);
        for (SubstanceJob* job : m_Queue)
            if (job->material == &material) {
                job->inputs[name] = value;
                return;
            }
    }
    {
        MutexLock prepared(m_PreparedLock);
        for (SubstanceJob* job : m_Prepared)
            if (job->material == &material) {
                job->inputs[name] = value;
                return;
            }
    }
    MutexLock waiting(m_WaitingLock);
    if (std::find(m_Waiting.begin(), m_Waiting.end(), &material) != m_Waiting.end()) {
        material.ApplyValueToInput(name.c_str(), value);
        return;
    }
    auto* job = new SubstanceJob(&material);
    job->inputs[name] = value;
    MutexLock prepared(m_PreparedLock);
    m_Prepared.push_back(job);
    AnnounceWork();
}

void SubstanceSystem::PostWake() {
    uint32_t expected = 0;
    if (!m_WakePending.compare_exchange_strong(expected, 1)) return;
    if (m_WakeCreated && sem_post(&m_Wake) != 0) ReportSemaphoreFailure("post to", errno);
}

bool SubstanceSystem::Update(bool clearQueue) {
    // Queued jobs that this call discards go before the worker is woken, so it
    // never starts computing one of them.
    if (clearQueue) {
        MutexLock queue(m_QueueLock);
        for (SubstanceJob* job : m_Queue) DestroyJob(job, false);
        m_Queue.clear();
    }
    if (!IsQueueEmpty()) PostWake();
    {
        // Input changes not followed by a generation request this frame go.
        MutexLock prepared(m_PreparedLock);
        while (!m_Prepared.empty()) {
            delete m_Prepared.back();
            m_Prepared.pop_back();
        }
    }
    if (!m_WaitingFlag.load() && !clearQueue) {
        const ITimeManager* time = GetTimeManagerInterface();
        const float now = time ? float(time->GetCurTime()) : 0.f;
        MutexLock animation(m_AnimationLock);
        const std::vector<ProceduralMaterial*> animated = m_Animated;
        for (ProceduralMaterial* material : animated) material->UpdateAnimation(now);
    }
    int uploads = 0;
    for (; uploads < kUploadsPerUpdate; ++uploads) {
        SubstanceJob* job = nullptr;
        {
            MutexLock processed(m_ProcessedLock);
            if (m_Processed.empty()) break;
            job = m_Processed.front();
            m_Processed.pop_front();
        }
        for (auto& [texture, data] : job->outputs) texture->UploadSubstanceData(data);
        DestroyJob(job, true);
    }
    // A level's wait on the loading thread may now find its work done.
    if (uploads > 0 || clearQueue) GetLoadingWakeSignal().Notify();
    return uploads > 0;
}

bool SubstanceSystem::IsQueueEmpty() {
    {
        MutexLock waiting(m_WaitingLock);
        if (!m_Waiting.empty()) return false;
    }
    {
        MutexLock prepared(m_PreparedLock);
        if (!m_Prepared.empty()) return false;
    }
    {
        MutexLock queue(m_QueueLock);
        if (!m_Queue.empty()) return false;
    }
    {
        MutexLock processed(m_ProcessedLock);
        if (!m_Processed.empty()) return false;
    }
    MutexLock current(m_CurrentJobLock);
    return m_CurrentJob == nullptr;
}

bool SubstanceSystem::IsProcessingFinished() {
    m_StateLooks.fetch_add(1, std::memory_order_relaxed);
    const int level = m_LevelCounter.load();
    auto ofLevel = [level](const ProceduralMaterial* m) { return m && m->m_LevelStamp == level; };
    {
        MutexLock waiting(m_WaitingLock);
        for (ProceduralMaterial* m : m_Waiting)
            if (ofLevel(m)) return false;
    }
    {
        MutexLock prepared(m_PreparedLock);
        for (SubstanceJob* job : m_Prepared)
            if (ofLevel(job->material)) return false;
    }
    {
        MutexLock queue(m_QueueLock);
        for (SubstanceJob* job : m_Queue)
            if (ofLevel(job->material)) return false;
    }
    {
        MutexLock current(m_CurrentJobLock);
        if (m_CurrentJob && ofLevel(m_CurrentJob->material)) return false;
    }
    MutexLock processed(m_ProcessedLock);
    for (SubstanceJob* job : m_Processed)
        if (ofLevel(job->material)) return false;
    return true;
}

void SubstanceSystem::AnnounceWork() {
    m_WorkAnnounced.fetch_add(1, std::memory_order_acq_rel);
    GetLoadingWakeSignal().Notify();
}

bool SubstanceSystem::HasPendingWork() {
    const uint64_t announced = m_WorkAnnounced.load(std::memory_order_acquire);
    if (announced == m_FinishedAt.load(std::memory_order_acquire)) return false;
    if (!IsProcessingFinished()) return true;
    // Work announced after `announced` was read moves the count on again.
    m_FinishedAt.store(announced, std::memory_order_release);
    return false;
}

void SubstanceSystem::WaitForProcessing(LoadProgress* progress) {
    m_WaitingFlag.store(true);
    size_t n = m_WaitingCount.load();
    if (progress) progress->total += float(n);
    WakeSignal& wake = GetLoadingWakeSignal();
    for (;;) {
        const uint64_t seen = wake.Count();
        if (IsProcessingFinished()) break;
        if (Thread::IsMainThread()) Update(false);
        const size_t now = m_WaitingCount.load();
        if (progress) {
            progress->done = std::min(progress->total, progress->done + float(n) - float(now));
            if (progress->target)
                *progress->target = progress->total == 0.f ? 1.f : progress->done * progress->scale / progress->total;
        }
        n = now;
        // The worker may be asleep with work queued by the preload thread.
        if (!IsQueueEmpty()) PostWake();
        wake.WaitFor(seen, kProcessingPollSeconds);
    }
    m_WaitingFlag.store(false);
}

void SubstanceSystem::RegisterAnimated(ProceduralMaterial& material) {
    if (!(material.m_Flags & kProceduralAnimated)) return;
    MutexLock animation(m_AnimationLock);
    if (std::find(m_Animated.begin(), m_Animated.end(), &material) == m_Animated.end())
        m_Animated.push_back(&material);
}

template <class Predicate, class Busy>
void SubstanceSystem::DropWorkOf(Predicate belongs, Busy busy, bool clearAnimated) {
    if (clearAnimated) {
        MutexLock animation(m_AnimationLock);
        m_Animated.erase(std::remove_if(m_Animated.begin(), m_Animated.end(), belongs), m_Animated.end());
    }
    {
        MutexLock animation(m_AnimationLock);
        MutexLock integration(m_IntegrationLock);
        MutexLock waiting(m_WaitingLock);
        m_Waiting.erase(std::remove_if(m_Waiting.begin(), m_Waiting.end(), belongs), m_Waiting.end());
        m_WaitingCount.store(m_Waiting.size(), std::memory_order_release);
    }
    {
        MutexLock queue(m_QueueLock);
        for (auto it = m_Queue.begin(); it != m_Queue.end();) {
            if (belongs((*it)->material)) {
                DestroyJob(*it, false);
                it = m_Queue.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (;;) {
        {
            MutexLock current(m_CurrentJobLock);
            if (!m_CurrentJob || !busy(m_CurrentJob->material)) break;
        }
        Thread::Sleep(0.001);
    }
    {
        MutexLock processed(m_ProcessedLock);
        for (auto it = m_Processed.begin(); it != m_Processed.end();) {
            if (belongs((*it)->material)) {
                DestroyJob(*it, true);
                it = m_Processed.erase(it);
            } else {
                ++it;
            }
        }
    }
    {
        MutexLock budget(m_BudgetLock);
        if (m_BudgetHolder && belongs(m_BudgetHolder)) m_BudgetHolder = nullptr;
    }
    // A level's wait may find its work gone.
    GetLoadingWakeSignal().Notify();
}

void SubstanceSystem::UnregisterMaterial(ProceduralMaterial& material) {
    if (material.m_Flags & kProceduralUnregistered) return;
    SubstancePackageHandle* handle = material.GetPackageHandle();
    ProceduralMaterial* self = &material;
    // A job of another material linked in the same batch shares the kit
    // handle this material may release next, so the wait covers it too.
    DropWorkOf([self](const ProceduralMaterial* m) { return m == self; },
               [self, handle](const ProceduralMaterial* m) {
                   return m == self || (handle && m && m->GetPackageHandle() == handle);
               },
               (material.m_Flags & kProceduralAnimated) != 0);
    material.m_Flags |= kProceduralUnregistered;
}

void SubstanceSystem::UnregisterTexture(ProceduralTexture& texture) {
    if (ProceduralMaterial* material = texture.GetOwner()) UnregisterMaterial(*material);
}

void SubstanceSystem::UnregisterArchive(SubstanceArchive& archive) {
    SubstanceArchive* target = &archive;
    auto ofArchive = [target](const ProceduralMaterial* m) { return m && m->GetArchive() == target; };
    DropWorkOf(ofArchive, ofArchive, true);
}

void SubstanceSystem::SetCurrentJobOutputs(const SubstanceOutputs& outputs) {
    if (m_CurrentJob) m_CurrentJob->outputs = outputs;
}

size_t SubstanceSystem::CountProcessed() {
    MutexLock lock(m_ProcessedLock);
    return m_Processed.size();
}
size_t SubstanceSystem::CountQueued() {
    MutexLock lock(m_QueueLock);
    return m_Queue.size();
}
size_t SubstanceSystem::CountPrepared() {
    MutexLock lock(m_PreparedLock);
    return m_Prepared.size();
}
size_t SubstanceSystem::CountWaiting() {
    MutexLock lock(m_WaitingLock);
    return m_Waiting.size();
}

// --- Budget

void SubstanceSystem::UpdateMemoryBudget(ProceduralMaterial& material, bool raised, bool stepUp) {
    proctex::Handle* handle = material.GetSubstanceHandle();
    if (!handle) return;
    uint8_t record[proctex::kResourceRecordSize] = {};
    const int k = std::max(1, GetProcessorCount() / 2);
    for (int i = 0; i < 32; ++i) {
        const bool light = (m_ProcessorUsageMode == 1 && i > 0) || (m_ProcessorUsageMode == 2 && i >= k);
        record[4 + i] = light ? 1 : 9;
    }
    if (stepUp) material.m_BudgetLevel += 1;
    uint64_t budget = 0;
    if (raised) {
        budget = ProceduralMaterial::GetProceduralMemoryBudget(material.m_BudgetLevel);
        if (budget == 1) budget = 67108864;
    } else {
        budget = ProceduralMaterial::GetProceduralMemoryBudget(material.m_BaseBudgetLevel);
    }
    std::memcpy(record + proctex::kResourceBudgetOffset, &budget, 8);
    if (proctex::SetResources(handle, 0, record, nullptr, 0) != proctex::kOk)
        ErrorStringObject("Failed to set substance memory budget", material.GetInstanceID());
    if (!stepUp && proctex::Start(handle, 0) != proctex::kOk)
        ErrorStringObject("Failed to update substance memory budget", material.GetInstanceID());
}

void SubstanceSystem::SetBudgetForCurrentJob() {
    MutexLock budget(m_BudgetLock);
    if (!m_CurrentJob) return;
    ProceduralMaterial& material = *m_CurrentJob->material;
    if (m_BudgetHolder && m_BudgetHolder->GetSubstanceHandle() != material.GetSubstanceHandle())
        UpdateMemoryBudget(*m_BudgetHolder, false, false);
    m_BudgetHolder = &material;
    UpdateMemoryBudget(material, true, false);
}

// --- Kit callbacks (worker thread, during a computation)

void* SubstanceSystem::OnMalloc(void*, size_t size, size_t alignment) {
    void* block = MallocWithLabel(size, int(std::max<size_t>(alignment, 16)), kMemSubstance, 0, "", __LINE__);
    if (!block) ErrorString("Could not allocate memory in OnMalloc (SubstanceSystem)");
    return block;
}

void SubstanceSystem::OnFree(void*, void* block) { FreeWithLabel(block, kMemSubstance); }

void SubstanceSystem::OnInputImageLock(void* user, proctex::Handle*, unsigned inputIndex, void* image) {
    auto* system = static_cast<SubstanceSystem*>(user);
    if (system && system->m_CurrentJob && image)
        system->m_CurrentJob->material->ApplyTextureInput(inputIndex, *static_cast<proctex::ImageRecord*>(image));
}

void SubstanceSystem::OnInputImageUnlock(void*, proctex::Handle*, unsigned) {}

void SubstanceSystem::OnRaiseMemoryBudget(void* user, proctex::Handle*) {
    auto* system = static_cast<SubstanceSystem*>(user);
    if (!system || !system->m_CurrentJob) return;
    ProceduralMaterial& material = *system->m_CurrentJob->material;
    if (material.m_BudgetLevel != 3) system->UpdateMemoryBudget(material, true, true);
}

void SubstanceSystem::OnOutputCompleted(void* user, proctex::Handle* handle, unsigned outputIndex) {
    auto* system = static_cast<SubstanceSystem*>(user);
    proctex::OutputDesc desc{};
    if (!system || proctex::GetOutputDesc(handle, outputIndex, &desc) != proctex::kOk) return;
    auto it = system->m_OutputMap.find(desc.identifier);
    if (it == system->m_OutputMap.end()) return;
    ProceduralTexture* texture = it->second;
    if (desc.identifier == texture->GetCurrentOutputID() && system->m_CurrentJob) {
        SubstanceOutputData& entry = system->m_CurrentJob->outputs[texture];
        // A texture completed again in the same job (a start for the budget
        // computes what is still pushed) replaces the pixels it was given.
        if (entry.pixels) {
            FreeWithLabel(entry.pixels, kMemSubstance);
            entry.pixels = nullptr;
        }
        if (proctex::RetrieveOutput(handle, 2, desc.identifier, 1, &entry) != proctex::kOk) {
            // An entry without pixels would be uploaded as such.
            system->m_CurrentJob->outputs.erase(texture);
            ErrorStringObject("Failed to retrieve substance texture data",
                              system->m_CurrentJob->material->GetInstanceID());
        }
    } else {
        char message[96];
        std::snprintf(message, sizeof(message), "Received Substance output %08x with no associated texture",
                      desc.identifier);
        WarningString(message);
    }
}
