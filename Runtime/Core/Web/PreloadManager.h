#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Core/Threads/Thread.h"

class Object;

// An operation that completes later; reference counted, the last Release
// deletes it through its virtual destructor. The done flag is written last,
// after a full barrier, so a poller that sees done also sees the progress.
class AsyncOperation {
public:
    AsyncOperation() = default;
    virtual ~AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    void Retain() { m_ReferenceCount.fetch_add(1, std::memory_order_seq_cst); }
    void Release();
    int GetReferenceCount() const { return m_ReferenceCount.load(); }

    virtual bool IsDone() const { return m_Done.load(std::memory_order_acquire); }
    virtual float GetProgress() const { return m_Progress.load(std::memory_order_acquire); }
    virtual int GetPriority() const { return m_Priority; }
    virtual void SetPriority(int priority) { m_Priority = priority; }
    virtual bool GetAllowSceneActivation() const { return true; }
    virtual void SetAllowSceneActivation(bool) {}

    // The coroutine machinery's hook: the completion callback gets the target
    // (resolved from its instance ID when the operation finishes; skipped when
    // it is gone) and the user data; the clean-up callback releases the user
    // data. Either may be null.
    using CompletionCallback = void (*)(Object* target, void* userData);
    using CleanupCallback = void (*)(void* userData);
    void SetCoroutineCallback(CompletionCallback completion, Object* target, void* userData, CleanupCallback cleanup);
    // Someone (a coroutine) already waits on the operation: a second waiter would take its place.
    bool HasCoroutineCallback() const { return m_Completion || m_Cleanup; }
    // Main thread: the completion, then the clean-up; the whole runs once.
    void InvokeCoroutine();
    // The clean-up alone (an operation that never ran); runs once.
    void CleanCoroutine();

    // The older form of the hook: the callback with the object of the stored
    // instance ID (null when it is gone), then the optional second callback.
    using SecondCompletionCallback = void (*)(AsyncOperation& operation);
    void SetCompletion(CompletionCallback callback, int instanceID, void* userData,
                       SecondCompletionCallback second = nullptr) {
        m_Completion = callback;
        m_TargetInstanceID = instanceID;
        m_UserData = userData;
        m_SecondCompletion = second;
    }
    void InvokeCompletion() { InvokeCoroutine(); }

protected:
    // Published after a full barrier.
    void SetDone() { m_Done.store(true, std::memory_order_seq_cst); }
    void SetProgress(float progress) { m_Progress.store(progress, std::memory_order_release); }
    // The progress float itself, for a LoadProgress that writes it on the loading thread.
    float* GetProgressTarget() { return &m_ProgressValue; }
    void PublishProgressTarget() { m_Progress.store(m_ProgressValue, std::memory_order_release); }

private:
    std::atomic<int> m_ReferenceCount{1};
    CompletionCallback m_Completion = nullptr;
    CleanupCallback m_Cleanup = nullptr;
    void* m_UserData = nullptr;
    int m_TargetInstanceID = 0;
    SecondCompletionCallback m_SecondCompletion = nullptr;
    std::atomic<bool> m_Done{false};
    std::atomic<float> m_Progress{0.0f};
    float m_ProgressValue = 0.0f;
    int m_Priority = 0;
};

// An operation the preload thread performs, optionally finished on the main
// thread while the thread waits for it.
class PreloadManagerOperation : public AsyncOperation {
public:
    // Preload thread, with the preload mutex held.
    virtual void Perform() { RunOnPreloadThread(); }
    // Main thread, while the preload thread waits (when HasIntegrateMainThread).
    virtual void IntegrateMainThread() { FinishOnMainThread(); }
    virtual bool HasIntegrateMainThread() const { return NeedsMainThreadFinish(); }
    // The player loop waits for it within the frame.
    virtual bool MustCompleteNextFrame() const { return false; }

    // The names older operations override; Perform and IntegrateMainThread
    // run them unless overridden themselves.
    virtual void RunOnPreloadThread() {}
    virtual void FinishOnMainThread() {}
    virtual bool NeedsMainThreadFinish() const { return false; }
    virtual bool CanLoadObjects() const { return false; }
};

struct LoadProgress;

// What the preload manager asks of the layers above the core: each may be
// null (nothing to do). Installed by the asset-loading layer at start-up.
struct PreloadManagerHooks {
    // Textures whose data was read on a loading thread; true when it uploaded one.
    bool (*uploadPendingTextures)() = nullptr;
    // Integrates threaded reads for at most the budget; true when it
    // integrated something (or could not look yet), false when nothing moved.
    bool (*integrateThreadedObjects)(double budgetSeconds) = nullptr;
    bool (*hasObjectsToIntegrate)() = nullptr;
    // The procedural-material system: work of the current loading generation
    // pending (answered from what the system announced, without looking
    // through its lists while nothing changed), and its update: true when it
    // uploaded something.
    bool (*proceduralHasPendingWork)() = nullptr;
    bool (*proceduralUpdate)(bool force) = nullptr;
    // A level load starts; the load then waits for the procedural materials
    // of its level (the progress record may be null).
    void (*proceduralBeginLevel)() = nullptr;
    void (*proceduralWaitForProcessing)(LoadProgress* progress) = nullptr;
    // The script domain taken on the main thread, and the attach of the
    // preload thread to it.
    void* (*getScriptDomain)() = nullptr;
    void (*attachThreadToScriptDomain)(void* domain) = nullptr;
    // The device generation code of the machine.
    int (*getDeviceGeneration)() = nullptr;
    // How many times the procedural-material system's pending work was
    // looked up since the process started.
    uint64_t (*proceduralStateLooks)() = nullptr;
};
void SetPreloadManagerHooks(const PreloadManagerHooks& hooks);
const PreloadManagerHooks& GetPreloadManagerHooks();

// Runs queued operations one at a time on the "OrvanPreload" thread, highest
// priority first (queue order among equals), and their main-thread ends.
// Lock order: the preload mutex, then the queue mutex. The thread notifies
// the loading wake signal when an operation waits for its integration and
// when one is finished, so the main thread's waits end then rather than at
// their next poll.
class PreloadManager {
public:
    PreloadManager();
    virtual ~PreloadManager();
    PreloadManager(const PreloadManager&) = delete;
    PreloadManager& operator=(const PreloadManager&) = delete;

    // Takes one reference and wakes the thread.
    void AddToQueue(PreloadManagerOperation* operation);
    // Main thread, once per frame (the player loop and waiting downloads).
    // Both say whether the step moved a load on (integrated, finished or
    // uploaded something); a waiter that gets false sleeps on the loading
    // wake signal until the loading threads announce their next step.
    bool UpdatePreloadingSingleStep();
    bool UpdatePreloading(bool force);
    // Sleeps whenever a step made no progress.
    void WaitForAllAsyncOperationsToComplete();
    // With it on, the per-frame step carries every queued operation through
    // to its end within the frame (a headless run on the virtual clock,
    // whose frames take no time: how many frames a load takes then does not
    // hang on the machine's speed or load). An operation held for its scene
    // activation stays held; one that has run for longer than the allowance
    // in real time (it waits on something outside the process) is left to
    // finish over the frames as without it. Off by default; process-wide.
    static void SetCompleteWithinFrame(bool on, double allowanceSeconds = 5.0);
    bool IsLoadingOrQueued();
    // Keeps the thread from starting or continuing an operation.
    void LockPreloading();
    void UnlockPreloading();
    // Applies only while the thread runs.
    void SetThreadPriority(int priority) { m_Thread.SetPriority(priority); }
    int GetThreadPriority() const { return m_Thread.GetPriority(); }
    bool IsThreadRunning() const { return m_Thread.IsRunning(); }
    // Integrates what waits, joins the thread, finishes what ran; operations
    // still queued never run: their clean-up runs and they are released.
    void Stop();

    // The integration budget of a thread priority, in milliseconds.
    static int IntegrationBudgetMilliseconds(int priority);

    // Older names: Enqueue is AddToQueue, Pump the per-frame step.
    void Enqueue(PreloadManagerOperation* operation) { AddToQueue(operation); }
    bool Pump() { return UpdatePreloadingSingleStep(); }
    int GetQueuedCount();

private:
    static void* ThreadMain(void* self);
    void Run();
    bool ProcessFinished();
    bool CompleteWithinFrame();

    Thread m_Thread;
    Semaphore m_IntegrationSemaphore;
    Semaphore m_WorkSemaphore;
    Mutex m_QueueMutex;
    Mutex m_PreloadMutex;
    std::vector<PreloadManagerOperation*> m_Queue;
    std::vector<PreloadManagerOperation*> m_Finished;
    PreloadManagerOperation* m_Current = nullptr;
    std::atomic<PreloadManagerOperation*> m_AwaitingIntegration{nullptr};
    void* m_ScriptDomain = nullptr;
    std::atomic<bool> m_Stopping{false};
    // Set by the thread when its loop has returned (it exits right after).
    std::atomic<bool> m_ThreadDone{false};
    // Main thread: the operation the within-the-frame completion last
    // waited for, with the real seconds spent on it.
    const PreloadManagerOperation* m_Waited = nullptr;
    double m_WaitedSeconds = 0.0;
};

// Older name of the one manager.
using ThreadedPreloadManager = PreloadManager;

// How the main thread's loading waits went since the process started, for
// the start-up log: a poll is one pass of a wait's loop, a sleep one wait on
// the loading wake signal; the procedural-material system's looks are the
// times its pending work was looked up.
struct LoadingWaitFigures {
    uint64_t polls = 0;
    uint64_t sleeps = 0;
    uint64_t proceduralLooks = 0;
};
LoadingWaitFigures GetLoadingWaitFigures();
// A pass of a main-thread loading wait, and whether it slept.
void CountLoadingWaitPass(bool slept);

// The manager, created on first use.
PreloadManager& GetPreloadManager();
// The manager, or null while none has been created (creates none: for
// those that only look at what it is doing).
PreloadManager* GetPreloadManagerIfCreated();
// Stops and destroys the manager (process end); the next use creates a new one.
void ReleasePreloadManager();

// The level operation of the asset-loading layer, queued by (level path,
// shared-assets path, level index, load type, must complete); null while no
// layer has installed one. The caller holds the returned reference.
using LoadLevelOperationFunction = PreloadManagerOperation* (*)(const char* levelPath, const char* assetsPath,
                                                                int levelIndex, int loadType, bool mustComplete);
void SetLoadLevelOperationFunction(LoadLevelOperationFunction function);
LoadLevelOperationFunction GetLoadLevelOperationFunction();

// The unused-asset pass of the asset-loading layer, which level loading runs
// after a level has loaded; nothing runs while none is installed.
using CollectUnusedAssetsFunction = void (*)(bool followManagedReferences);
void SetCollectUnusedAssetsFunction(CollectUnusedAssetsFunction function);
void RunCollectUnusedAssets(bool followManagedReferences);
