#include "Runtime/Core/Web/PreloadManager.h"

#include <algorithm>
#include <new>

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Misc/PlatformServices.h"
#include "Runtime/Core/Misc/StartupWork.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Threads/WakeSignal.h"

namespace {

constexpr unsigned kPreloadThreadStackSize = 512 * 1024;
constexpr int kPreloadThreadProcessor = 1;
constexpr size_t kPreloadTempAllocatorBlockSize = 256 * 1024;
// The longest waits of the main thread's loops: each ends as soon as the
// preload thread notifies the loading wake signal.
constexpr double kOperationPollSeconds = 0.02;
constexpr double kPreloadLockPollSeconds = 0.004;
constexpr double kStopPollSeconds = 0.01;

std::atomic<bool> s_CompleteWithinFrame{false};
std::atomic<double> s_CompletionAllowance{5.0};

PreloadManagerHooks s_Hooks;
std::atomic<uint64_t> s_WaitPolls{0};
std::atomic<uint64_t> s_WaitSleeps{0};
std::atomic<LoadLevelOperationFunction> s_LoadLevelOperation{nullptr};

// Never destroyed: the engine's clean-up may ask for the manager after
// static destruction has begun.
Mutex& ManagerCreationMutex() {
    alignas(Mutex) static unsigned char storage[sizeof(Mutex)];
    static Mutex* mutex = new (storage) Mutex;
    return *mutex;
}
PreloadManager* s_Manager = nullptr;

}  // namespace

// --- AsyncOperation ---

void AsyncOperation::Release() {
    if (m_ReferenceCount.fetch_sub(1, std::memory_order_seq_cst) == 1) delete this;
}

void AsyncOperation::SetCoroutineCallback(CompletionCallback completion, Object* target, void* userData,
                                          CleanupCallback cleanup) {
    m_Completion = completion;
    m_TargetInstanceID = target ? target->GetInstanceID() : 0;
    m_UserData = userData;
    m_Cleanup = cleanup;
}

void AsyncOperation::InvokeCoroutine() {
    CompletionCallback completion = m_Completion;
    SecondCompletionCallback second = m_SecondCompletion;
    CleanupCallback cleanup = m_Cleanup;
    m_Completion = nullptr;
    m_SecondCompletion = nullptr;
    m_Cleanup = nullptr;
    if (completion) {
        // Without a target the callback is for no object in particular; with
        // one that is gone, nobody waits any more.
        Object* target = m_TargetInstanceID ? ResolveInstanceID(m_TargetInstanceID) : nullptr;
        if (!m_TargetInstanceID || target) completion(target, m_UserData);
    }
    if (second) second(*this);
    if (cleanup) cleanup(m_UserData);
}

void AsyncOperation::CleanCoroutine() {
    CleanupCallback cleanup = m_Cleanup;
    m_Completion = nullptr;
    m_SecondCompletion = nullptr;
    m_Cleanup = nullptr;
    if (cleanup) cleanup(m_UserData);
}

// --- Hooks and the level-operation seam ---

void SetPreloadManagerHooks(const PreloadManagerHooks& hooks) { s_Hooks = hooks; }
const PreloadManagerHooks& GetPreloadManagerHooks() { return s_Hooks; }

void SetLoadLevelOperationFunction(LoadLevelOperationFunction function) { s_LoadLevelOperation.store(function); }
LoadLevelOperationFunction GetLoadLevelOperationFunction() { return s_LoadLevelOperation.load(); }

// --- Wait figures ---

void CountLoadingWaitPass(bool slept) {
    s_WaitPolls.fetch_add(1, std::memory_order_relaxed);
    if (slept) s_WaitSleeps.fetch_add(1, std::memory_order_relaxed);
}

LoadingWaitFigures GetLoadingWaitFigures() {
    LoadingWaitFigures figures;
    figures.polls = s_WaitPolls.load(std::memory_order_relaxed);
    figures.sleeps = s_WaitSleeps.load(std::memory_order_relaxed);
    if (s_Hooks.proceduralStateLooks) figures.proceduralLooks = s_Hooks.proceduralStateLooks();
    return figures;
}

// --- PreloadManager ---

PreloadManager& GetPreloadManager() {
    MutexLock lock(ManagerCreationMutex());
    if (!s_Manager) s_Manager = ORVAN_NEW(PreloadManager, kMemManager);
    return *s_Manager;
}

PreloadManager* GetPreloadManagerIfCreated() {
    MutexLock lock(ManagerCreationMutex());
    return s_Manager;
}

void ReleasePreloadManager() {
    PreloadManager* manager;
    {
        MutexLock lock(ManagerCreationMutex());
        manager = s_Manager;
        s_Manager = nullptr;
    }
    if (manager) ORVAN_DELETE(manager, kMemManager);
}

PreloadManager::PreloadManager() { m_Thread.SetName("OrvanPreload"); }

PreloadManager::~PreloadManager() { Stop(); }

int PreloadManager::IntegrationBudgetMilliseconds(int priority) {
    switch (priority) {
        case 0: return 2;
        case 1: return 4;
        case 2: return 10;
        case 4: return 50;
        default: return 4;
    }
}

void PreloadManager::AddToQueue(PreloadManagerOperation* operation) {
    if (!operation) return;
    operation->Retain();
    MutexLock lock(m_QueueMutex);
    m_Queue.push_back(operation);
    // Posted under the queue mutex: the thread re-creates the semaphore under
    // the same mutex, so a post can never meet a semaphore being destroyed.
    m_WorkSemaphore.Signal();
}

void* PreloadManager::ThreadMain(void* self) {
    GetMemoryManager().ResizeThreadStack(kPreloadTempAllocatorBlockSize);
    auto* manager = static_cast<PreloadManager*>(self);
    manager->Run();
    manager->m_ThreadDone.store(true);
    GetLoadingWakeSignal().Notify();
    return nullptr;
}

void PreloadManager::Run() {
    if (s_Hooks.attachThreadToScriptDomain && m_ScriptDomain) s_Hooks.attachThreadToScriptDomain(m_ScriptDomain);
    m_ScriptDomain = nullptr;

    while (!m_Thread.IsQuitSignaled()) {
        m_QueueMutex.Lock();
        if (m_Queue.empty()) {
            // Posts left over from work already done must not wake the thread.
            m_WorkSemaphore.Reset();
            m_QueueMutex.Unlock();
            m_WorkSemaphore.WaitForSignal();
            continue;
        }
        size_t chosen = 0;
        for (size_t i = 1; i < m_Queue.size(); ++i)
            if (m_Queue[i]->GetPriority() > m_Queue[chosen]->GetPriority()) chosen = i;
        PreloadManagerOperation* operation = m_Queue[chosen];
        m_Queue.erase(m_Queue.begin() + std::ptrdiff_t(chosen));
        m_Current = operation;
        m_QueueMutex.Unlock();

        m_PreloadMutex.Lock();
        operation->Perform();
        if (operation->HasIntegrateMainThread()) {
            m_AwaitingIntegration.store(operation, std::memory_order_seq_cst);
            m_PreloadMutex.Unlock();
            GetLoadingWakeSignal().Notify();
            m_IntegrationSemaphore.WaitForSignal();
            m_PreloadMutex.Lock();
        }
        m_QueueMutex.Lock();
        m_Finished.push_back(operation);
        m_Current = nullptr;
        m_QueueMutex.Unlock();
        m_PreloadMutex.Unlock();
        GetLoadingWakeSignal().Notify();
    }
}

bool PreloadManager::UpdatePreloading(bool force) {
    if (s_Hooks.getDeviceGeneration) {
        const int generation = s_Hooks.getDeviceGeneration();
        if (generation == 3 || generation == 8) Thread::Sleep(0.001);
    }

    if (!m_Thread.IsRunning() && !m_Stopping.load()) {
        bool queued;
        {
            MutexLock lock(m_QueueMutex);
            queued = !m_Queue.empty();
        }
        if (queued) {
            m_ScriptDomain = s_Hooks.getScriptDomain ? s_Hooks.getScriptDomain() : nullptr;
            m_ThreadDone.store(false);
            m_Thread.Run(&PreloadManager::ThreadMain, this, kPreloadThreadStackSize, kPreloadThreadProcessor);
        }
    }

    bool progressed = false;
    {
        // The loads' own work; the coroutines their ends resume run after it.
        StartupWorkScope loading(StartupWork::LevelLoad);
        if (s_Hooks.uploadPendingTextures) progressed |= s_Hooks.uploadPendingTextures();
        if (s_Hooks.proceduralHasPendingWork && s_Hooks.proceduralUpdate && s_Hooks.proceduralHasPendingWork())
            progressed |= s_Hooks.proceduralUpdate(force);

        if (s_Hooks.integrateThreadedObjects)
            progressed |=
                s_Hooks.integrateThreadedObjects(IntegrationBudgetMilliseconds(m_Thread.GetPriority()) / 1000.0);

        PreloadManagerOperation* awaiting = m_AwaitingIntegration.load(std::memory_order_seq_cst);
        if (awaiting && (awaiting->GetAllowSceneActivation() || force)) {
            m_AwaitingIntegration.store(nullptr, std::memory_order_seq_cst);
            awaiting->IntegrateMainThread();
            // The post publishes what the integration wrote to the waiting thread.
            m_IntegrationSemaphore.Signal();
            progressed = true;
        }
    }

    progressed |= ProcessFinished();
    return progressed;
}

bool PreloadManager::ProcessFinished() {
    std::vector<PreloadManagerOperation*> finished;
    {
        MutexLock lock(m_QueueMutex);
        finished.swap(m_Finished);
    }
    for (PreloadManagerOperation* operation : finished) {
        operation->InvokeCoroutine();
        operation->Release();
    }
    return !finished.empty();
}

bool PreloadManager::UpdatePreloadingSingleStep() {
    bool mustComplete = false;
    {
        MutexLock lock(m_QueueMutex);
        if (m_Current && m_Current->MustCompleteNextFrame()) mustComplete = true;
        for (PreloadManagerOperation* operation : m_Queue)
            if (operation->MustCompleteNextFrame()) mustComplete = true;
    }
    if (mustComplete) {
        WaitForAllAsyncOperationsToComplete();
        return true;
    }
    if (s_CompleteWithinFrame.load()) return CompleteWithinFrame();
    return UpdatePreloading(false);
}

void PreloadManager::SetCompleteWithinFrame(bool on, double allowanceSeconds) {
    s_CompletionAllowance.store(allowanceSeconds);
    s_CompleteWithinFrame.store(on);
}

bool PreloadManager::CompleteWithinFrame() {
    WakeSignal& wake = GetLoadingWakeSignal();
    bool progressed = false;
    for (;;) {
        const uint64_t seen = wake.Count();
        const bool moved = UpdatePreloading(false);
        progressed |= moved;
        const PreloadManagerOperation* running = nullptr;
        {
            MutexLock lock(m_QueueMutex);
            running = m_Current;
            if (!running && !m_Queue.empty() && m_Thread.IsRunning()) running = m_Queue.front();
            if (!running && !m_Finished.empty()) continue;
        }
        if (!running) return progressed;
        // Held for its activation: the scripts let it go, in a later frame.
        const PreloadManagerOperation* awaiting = m_AwaitingIntegration.load(std::memory_order_seq_cst);
        if (awaiting && awaiting == running && !awaiting->GetAllowSceneActivation()) return progressed;
        if (running != m_Waited) {
            m_Waited = running;
            m_WaitedSeconds = 0.0;
        }
        if (m_WaitedSeconds > s_CompletionAllowance.load()) return progressed;
        if (moved) continue;
        // Real time: the virtual clock stands still within the frame.
        const uint64_t before = GetMonotonicNanoseconds();
        wake.WaitFor(seen, kOperationPollSeconds);
        m_WaitedSeconds += double(GetMonotonicNanoseconds() - before) * 1e-9;
        CountLoadingWaitPass(true);
    }
}

// The waits below note the signal's count before they look, so that
// progress made while they look ends the wait at once.

void PreloadManager::WaitForAllAsyncOperationsToComplete() {
    StartupWorkScope loading(StartupWork::LevelLoad);
    WakeSignal& wake = GetLoadingWakeSignal();
    for (;;) {
        const uint64_t seen = wake.Count();
        if (!IsLoadingOrQueued()) return;
        // Objects waiting to be integrated are no reason to look again at
        // once: while the loading thread still reads, none can be.
        const bool sleep = !UpdatePreloading(false);
        if (sleep) wake.WaitFor(seen, kOperationPollSeconds);
        CountLoadingWaitPass(sleep);
    }
}

bool PreloadManager::IsLoadingOrQueued() {
    if (!m_PreloadMutex.TryLock()) return true;
    m_PreloadMutex.Unlock();
    MutexLock lock(m_QueueMutex);
    return m_Current != nullptr || !m_Queue.empty();
}

void PreloadManager::LockPreloading() {
    WakeSignal& wake = GetLoadingWakeSignal();
    for (;;) {
        const uint64_t seen = wake.Count();
        if (m_PreloadMutex.TryLock()) return;
        UpdatePreloading(false);
        wake.WaitFor(seen, kPreloadLockPollSeconds);
    }
}

void PreloadManager::UnlockPreloading() { m_PreloadMutex.Unlock(); }

int PreloadManager::GetQueuedCount() {
    MutexLock lock(m_QueueMutex);
    return int(m_Queue.size() + m_Finished.size()) + (m_Current ? 1 : 0);
}

void PreloadManager::Stop() {
    m_Stopping.store(true);
    m_Thread.SignalQuit();
    WakeSignal& wake = GetLoadingWakeSignal();
    for (;;) {
        const uint64_t seen = wake.Count();
        if (!m_Thread.IsRunning() || m_ThreadDone.load()) break;
        UpdatePreloading(true);
        {
            MutexLock lock(m_QueueMutex);
            m_WorkSemaphore.Signal();
        }
        wake.WaitFor(seen, kStopPollSeconds);
    }
    m_Thread.WaitForExit(true);
    ProcessFinished();

    std::vector<PreloadManagerOperation*> left;
    {
        MutexLock lock(m_QueueMutex);
        left.swap(m_Queue);
        for (PreloadManagerOperation* operation : left) operation->CleanCoroutine();
    }
    for (PreloadManagerOperation* operation : left) operation->Release();
    m_Stopping.store(false);
}

namespace {
std::atomic<CollectUnusedAssetsFunction> s_CollectUnusedAssets{nullptr};
}

void SetCollectUnusedAssetsFunction(CollectUnusedAssetsFunction function) { s_CollectUnusedAssets.store(function); }

void RunCollectUnusedAssets(bool followManagedReferences) {
    if (CollectUnusedAssetsFunction function = s_CollectUnusedAssets.load()) function(followManagedReferences);
}
