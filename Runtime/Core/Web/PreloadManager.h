#pragma once
#include <atomic>
#include <deque>

#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Core/Threads/Thread.h"

// An operation that completes later; reference counted, the last Release deletes it.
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
    virtual float GetProgress() const { return m_Progress.load(); }
    virtual int GetPriority() const { return m_Priority; }
    virtual void SetPriority(int priority) { m_Priority = priority; }
    virtual bool GetAllowSceneActivation() const { return true; }
    virtual void SetAllowSceneActivation(bool) {}

protected:
    // Published after a full barrier.
    void SetDone() { m_Done.store(true, std::memory_order_seq_cst); }
    void SetProgress(float progress) { m_Progress.store(progress); }

private:
    std::atomic<int> m_ReferenceCount{1};
    std::atomic<bool> m_Done{false};
    std::atomic<float> m_Progress{0.0f};
    int m_Priority = 0;
};

// An operation the preload thread runs, optionally finished on the main thread.
class PreloadManagerOperation : public AsyncOperation {
public:
    virtual void RunOnPreloadThread() = 0;
    virtual void FinishOnMainThread() {}
    virtual bool NeedsMainThreadFinish() const { return false; }
    virtual bool CanLoadObjects() const { return false; }
};

// The queue of operations loaded on the preload thread.
class PreloadManager {
public:
    virtual ~PreloadManager() = default;
    // Takes one reference and wakes the thread.
    virtual void Enqueue(PreloadManagerOperation* operation) = 0;
    // Main thread: the pending main-thread steps of operations the thread has run.
    virtual void Pump() = 0;
};

// The installed manager, or the built-in one below.
PreloadManager& GetPreloadManager();
// Null restores the built-in one. Not owned.
void SetPreloadManager(PreloadManager* manager);

// A thread ("OrvanPreload", 256 KB temporary stack) that runs the queued
// operations in order; Pump finishes them on the main thread.
class ThreadedPreloadManager : public PreloadManager {
public:
    ThreadedPreloadManager() = default;
    ~ThreadedPreloadManager() override;
    void Enqueue(PreloadManagerOperation* operation) override;
    void Pump() override;
    void Stop();
    int GetQueuedCount();

private:
    static void* ThreadMain(void* self);
    void Run();

    Mutex m_Mutex;
    Semaphore m_Wake;
    std::deque<PreloadManagerOperation*> m_Queue;     // to run on the thread
    std::deque<PreloadManagerOperation*> m_Finished;  // run, waiting for Pump
    Thread m_Thread;
    bool m_Started = false;
};
