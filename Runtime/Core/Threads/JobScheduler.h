#pragma once
#include <atomic>
#include <cstdint>

#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Core/Threads/Thread.h"

// Spreads short jobs over a fixed pool of "OrvanWorker" threads. A caller
// reserves a group, submits its jobs and waits for the group, running the
// group's pending jobs itself meanwhile, so a group finishes even with every
// worker busy or no worker at all.
class JobScheduler {
public:
    using JobFunction = void* (*)(void* userData);

    static constexpr int kDefaultGroupCount = 16;
    static constexpr int kMaxWorkers = 128;

    // min(processors − 1, 128), never below 0.
    static int WorkerCountForProcessors(int processorCount);

    JobScheduler(int workerCount, int groupCount, int firstProcessor = -1);
    ~JobScheduler();
    JobScheduler(const JobScheduler&) = delete;
    JobScheduler& operator=(const JobScheduler&) = delete;

    // A free group for at most jobCount jobs, or -1 (logged) when none is free.
    int BeginGroup(int jobCount);
    // False for a bad group. A job beyond the group's reservation, or any job
    // without workers, runs at once on the caller.
    bool SubmitJob(int group, JobFunction function, void* userData, void** result);
    // Runs and waits until every job of the group has finished, then frees it.
    void WaitForGroup(int group);

    int GetWorkerCount() const { return m_WorkerCount; }
    int GetGroupCount() const { return m_GroupCount; }
    // Workers waiting for a wake (none counted before a worker's first wait).
    int GetSleepingWorkerCount() const { return m_SleepingWorkers.load(); }
    // Wakes posted by SubmitJob; the workers wake each other for the rest.
    uint64_t GetSubmitterWakeCount() const { return m_SubmitterWakes.load(); }

private:
    struct JobInfo {
        JobFunction function;
        void* userData;
        void** result;
    };
    struct JobGroup {
        std::atomic<int> pending{-1};
        std::atomic<int> users{0};
        std::atomic<int> nextJob{0};
        std::atomic<int> jobCount{0};
        DynamicArray<JobInfo> jobs{kMemDynamicArray};
        Semaphore done;
    };

    static void* WorkerLoop(void* self);
    void Lock();
    void Unlock();
    // Wakes a sleeping worker, counted as searching; false when none sleeps.
    bool WakeOneWorker();
    bool HasQueuedJob() const;
    // The calling worker goes from searching to running a job.
    void StopSearching();
    bool TakeJob(int group, JobInfo& job);
    void RunJob(int group, const JobInfo& job);
    // The next job for a worker whose current group is in/out.
    bool FetchJob(int& currentGroup, JobInfo& job);

    JobGroup* m_Groups = nullptr;
    int m_GroupCount = 0;
    int m_WorkerCount = 0;
    Thread* m_Threads = nullptr;
    std::atomic<bool> m_Quit{false};
    std::atomic<int> m_LockCount{0};
    Semaphore m_LockSemaphore;
    Semaphore m_WakeSemaphore;
    std::atomic<int> m_SleepingWorkers{0};
    // Workers awake and not running a job: they take queued work without a wake.
    std::atomic<int> m_SearchingWorkers{0};
    std::atomic<uint64_t> m_SubmitterWakes{0};
    // Workers that have attached to the memory manager and entered their loop.
    std::atomic<int> m_StartedWorkers{0};
    std::atomic<int> m_ActiveGroup{0};
};

// The engine's scheduler, sized from the processor count.
void CreateJobScheduler();
void DestroyJobScheduler();
// Null before creation.
JobScheduler* GetJobScheduler();
