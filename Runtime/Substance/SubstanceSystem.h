#pragma once
#include <semaphore.h>

#include <atomic>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Substance/SubstanceTypes.h"

class ProceduralMaterial;
class ProceduralTexture;
class SubstanceArchive;
struct LoadProgress;

// One generation of a material: the input changes to apply first, then the
// outputs waiting for upload.
class SubstanceJob {
public:
    explicit SubstanceJob(ProceduralMaterial* m) : material(m) {}
    ProceduralMaterial* material;
    std::map<std::string, SubstanceValue> inputs;
    SubstanceOutputs outputs;
};

// The one process-wide organiser of procedural materials: a worker thread
// ("OrvanSubstanceThread") links waiting materials, applies queued input
// changes and runs the kit; the main thread uploads the results in Update.
//
// Lock nesting, outer first (all locks are recursive):
//   process -> queue -> current job           (ProcessNextJob)
//   prepared -> queue                         (QueueMaterial)
//   animation -> integration -> waiting       (unregistration)
//   integration -> waiting                    (IntegrateWaitingMaterials)
//   waiting -> procedural-material lock       (ApplyValueToInput in QueueInput)
//   procedural-material lock -> queue, prepared, waiting (QueueInput runs under it)
// QueueForIntegration applies a prepared job's inputs after releasing the
// prepared lock, so the prepared and procedural-material locks are only
// ever nested the one way.
//   any of the above -> linker lock           (PackSubstances; nothing is taken under it)
class SubstanceSystem {
public:
    static constexpr int kJobsPerWake = 40;
    static constexpr int kUploadsPerUpdate = 41;

    SubstanceSystem();
    ~SubstanceSystem();
    SubstanceSystem(const SubstanceSystem&) = delete;
    SubstanceSystem& operator=(const SubstanceSystem&) = delete;

    // Main thread, once a frame (and from the preload manager's step); true
    // when it uploaded a generated texture.
    bool Update(bool clearQueue);
    // Blocks until no queue holds a material of the current level, sleeping
    // on the loading wake signal between looks: a job that ends and an
    // upload notify it.
    void WaitForProcessing(LoadProgress* progress);
    bool IsProcessingFinished();
    // IsProcessingFinished negated, without looking through the lists when
    // no work was announced since they were last found finished.
    bool HasPendingWork();
    // How many times IsProcessingFinished looked through the lists.
    uint64_t GetStateLooks() const { return m_StateLooks.load(std::memory_order_relaxed); }
    bool IsQueueEmpty();

    void QueueForIntegration(ProceduralMaterial& material);
    void QueueMaterial(ProceduralMaterial& material);
    void QueueInput(ProceduralMaterial& material, const std::string& name, const SubstanceValue& value);
    void RegisterAnimated(ProceduralMaterial& material);
    void UnregisterMaterial(ProceduralMaterial& material);
    void UnregisterTexture(ProceduralTexture& texture);
    void UnregisterArchive(SubstanceArchive& archive);
    void SetCurrentJobOutputs(const SubstanceOutputs& outputs);
    void SetBudgetForCurrentJob();
    void UpdateMemoryBudget(ProceduralMaterial& material, bool raised, bool stepUp);

    void BeginLevel() {
        m_LevelCounter.fetch_add(1);
        AnnounceWork();
    }
    int GetLevelCounter() const { return m_LevelCounter.load(); }
    proctex::Context* GetKitContext() const { return m_Context; }
    std::map<uint32_t, ProceduralTexture*>& GetOutputMap() { return m_OutputMap; }
    SubstanceJob* GetCurrentJob() {
        MutexLock lock(m_CurrentJobLock);
        return m_CurrentJob;
    }
    int GetWorkerPriority() const { return m_Thread.GetPriority(); }
    Mutex& GetIntegrationLock() { return m_IntegrationLock; }

    // Counts for tests.
    size_t CountProcessed();
    size_t CountQueued();
    size_t CountPrepared();
    size_t CountWaiting();
    SubstanceJob* FindQueuedJob(ProceduralMaterial& material);

    // Worker steps, public so that tests can drive them without the worker.
    // One job runs at a time whichever thread calls: the kit's output map
    // and the current job are the system's own, not the caller's.
    void ProcessNextJob();
    void IntegrateWaitingMaterials();

    // Kit callbacks.
    static void* OnMalloc(void* user, size_t size, size_t alignment);
    static void OnFree(void* user, void* block);
    static void OnInputImageLock(void* user, proctex::Handle* handle, unsigned inputIndex, void* image);
    static void OnInputImageUnlock(void* user, proctex::Handle* handle, unsigned inputIndex);
    static void OnRaiseMemoryBudget(void* user, proctex::Handle* handle);
    static void OnOutputCompleted(void* user, proctex::Handle* handle, unsigned outputIndex);

private:
    static void* ThreadMain(void* self);
    void PostWake();
    // Work was added (or the level changed): HasPendingWork looks again, and
    // a main-thread loading wait steps at once (its step wakes the worker).
    void AnnounceWork();
    static void DestroyJob(SubstanceJob* job, bool freeOutputs);
    // Removes the work of the materials `belongs` picks, waiting while the
    // current job's material is one `busy` picks.
    template <class Predicate, class Busy>
    void DropWorkOf(Predicate belongs, Busy busy, bool clearAnimated);

    proctex::Context* m_Context = nullptr;
    std::map<uint32_t, ProceduralTexture*> m_OutputMap;
    std::atomic<int> m_LevelCounter{0};
    std::list<SubstanceJob*> m_Prepared;
    std::list<SubstanceJob*> m_Queue;
    std::list<SubstanceJob*> m_Processed;
    std::vector<ProceduralMaterial*> m_Waiting;
    std::atomic<size_t> m_WaitingCount{0};  // changed under the waiting lock
    Thread m_Thread;
    SubstanceJob* m_CurrentJob = nullptr;
    ProceduralMaterial* m_BudgetHolder = nullptr;
    std::vector<ProceduralMaterial*> m_Animated;
    int m_ProcessorUsageMode = 0;

    Mutex m_ProcessLock;
    Mutex m_QueueLock;
    Mutex m_ProcessedLock;
    Mutex m_CurrentJobLock;
    Mutex m_WaitingLock;
    Mutex m_PreparedLock;
    Mutex m_BudgetLock;
    Mutex m_IntegrationLock;
    Mutex m_AnimationLock;

    std::atomic<bool> m_WaitingFlag{false};
    sem_t m_Wake;
    bool m_WakeCreated = false;
    std::atomic<uint32_t> m_WakePending{0};
    std::atomic<uint64_t> m_StateLooks{0};
    std::atomic<uint64_t> m_WorkAnnounced{0};
    // The announcement count at which the lists were last found finished.
    std::atomic<uint64_t> m_FinishedAt{0};
};

// Null before the archive class's post-initialise and after its clean-up.
SubstanceSystem* GetSubstanceSystem();
void CreateSubstanceSystem();
void DestroySubstanceSystem();

// The semaphore errors, "Failed to %s a semaphore (errno:%d)\n".
void ReportSemaphoreFailure(const char* verb, int error);
