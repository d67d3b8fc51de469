#include "Runtime/Core/Threads/JobScheduler.h"

#include <algorithm>
#include <thread>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Misc/PlatformServices.h"
#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

namespace {

JobScheduler* s_Scheduler = nullptr;

void ReportInvalidGroup() { ErrorString("Invalid job group ID"); }

}  // namespace

int JobScheduler::WorkerCountForProcessors(int processorCount) {
    return std::clamp(processorCount - 1, 0, kMaxWorkers);
}

JobScheduler::JobScheduler(int workerCount, int groupCount, int firstProcessor)
    : m_GroupCount(groupCount), m_WorkerCount(std::max(workerCount, 0)) {
    m_Groups = new JobGroup[size_t(m_GroupCount)];
    if (m_WorkerCount >= 1) {
        m_Threads = new Thread[size_t(m_WorkerCount)];
        int launched = 0;
        for (int i = 0; i < m_WorkerCount; ++i) {
            m_Threads[i].SetName("OrvanWorker");
            m_Threads[i].Run(&JobScheduler::WorkerLoop, this, 0, firstProcessor >= 0 ? firstProcessor + i : -1);
            if (m_Threads[i].IsRunning()) ++launched;
        }
        // A worker's start makes its per-thread memory records; the
        // scheduler is ready once all have, so that none appears later, in
        // the middle of whatever the engine does next.
        while (m_StartedWorkers.load(std::memory_order_acquire) < launched) std::this_thread::yield();
    }
}

JobScheduler::~JobScheduler() {
    if (m_WorkerCount > 0) {
        m_Quit.store(true, std::memory_order_seq_cst);
        // One post for every worker, asleep or not: a worker that sleeps
        // after the quit wakes at once. Each post counts its worker as
        // searching, as every wake does; the worker leaves that count on exit.
        for (int i = 0; i < m_WorkerCount; ++i) {
            m_SearchingWorkers.fetch_add(1, std::memory_order_seq_cst);
            m_WakeSemaphore.Signal();
        }
        for (int i = 0; i < m_WorkerCount; ++i) m_Threads[i].WaitForExit(true);
        delete[] m_Threads;
        m_Threads = nullptr;
    }
    delete[] m_Groups;
    m_Groups = nullptr;
}

void JobScheduler::Lock() {
    if (m_LockCount.fetch_add(1, std::memory_order_seq_cst) + 1 != 1) m_LockSemaphore.WaitForSignal();
}

void JobScheduler::Unlock() {
    if (m_LockCount.fetch_sub(1, std::memory_order_seq_cst) - 1 != 0) m_LockSemaphore.Signal();
}

int JobScheduler::BeginGroup(int jobCount) {
    for (int pass = 0; pass < 2; ++pass) {
        Lock();
        for (int i = 0; i < m_GroupCount; ++i) {
            JobGroup& group = m_Groups[i];
            if (group.pending.load() != -1 || (pass == 0 && group.users.load() != 0)) continue;
            group.pending.store(1);
            // Let workers still attached to the group's last use leave it.
            while (group.users.load() != 0) {
                Unlock();
                Lock();
            }
            // The count first: a worker looking for queued work never sees
            // the group's past jobs as new ones.
            group.jobCount.store(0);
            group.nextJob.store(0);
            const int count = std::max(jobCount, 0);
            group.jobs.Reserve(DynamicArray<JobInfo>::size_type((count + 255) / 256 * 256));
            group.jobs.ResizeUninitialized(DynamicArray<JobInfo>::size_type(count));
            Unlock();
            return i;
        }
        Unlock();
    }
    ErrorString("JobScheduler: too many job groups");
    return -1;
}

bool JobScheduler::SubmitJob(int groupIndex, JobFunction function, void* userData, void** result) {
    if (m_WorkerCount == 0) {
        void* value = function(userData);
        if (result) *result = value;
        return true;
    }
    if (groupIndex < 0 || groupIndex >= m_GroupCount) {
        ReportInvalidGroup();
        return false;
    }
    JobGroup& group = m_Groups[groupIndex];
    const int index = group.jobCount.load(std::memory_order_relaxed);
    if (index >= int(group.jobs.size())) {
        // More jobs than the group was reserved for: there is no record for it.
        ErrorString("JobScheduler: more jobs submitted than the group was reserved for");
        void* value = function(userData);
        if (result) *result = value;
        return true;
    }
    group.pending.fetch_add(1, std::memory_order_seq_cst);
    group.jobs[size_t(index)] = {function, userData, result};
    group.jobCount.fetch_add(1, std::memory_order_seq_cst);
    // A worker looking for work takes this job (and wakes the next sleeper if
    // more are left), so a burst of submissions costs the submitter one wake.
    if (m_SearchingWorkers.load(std::memory_order_seq_cst) == 0 && WakeOneWorker())
        m_SubmitterWakes.fetch_add(1, std::memory_order_relaxed);
    return true;
}

bool JobScheduler::WakeOneWorker() {
    int sleeping = m_SleepingWorkers.load(std::memory_order_seq_cst);
    while (sleeping > 0) {
        if (m_SleepingWorkers.compare_exchange_weak(sleeping, sleeping - 1, std::memory_order_seq_cst)) {
            // The woken worker counts as searching from now on, so that
            // submitters do not wake another one for the same work.
            m_SearchingWorkers.fetch_add(1, std::memory_order_seq_cst);
            m_WakeSemaphore.Signal();
            return true;
        }
    }
    return false;
}

bool JobScheduler::HasQueuedJob() const {
    for (int i = 0; i < m_GroupCount; ++i) {
        const JobGroup& group = m_Groups[i];
        if (group.nextJob.load(std::memory_order_seq_cst) < group.jobCount.load(std::memory_order_seq_cst))
            return true;
    }
    return false;
}

void JobScheduler::StopSearching() {
    // Submitters publish a job, then look for a searching worker; a worker
    // stops searching, then looks for a job. One of the two sees the other,
    // so no job is left queued with every worker asleep.
    m_SearchingWorkers.fetch_sub(1, std::memory_order_seq_cst);
    if (HasQueuedJob() && m_SearchingWorkers.load(std::memory_order_seq_cst) == 0) WakeOneWorker();
}

bool JobScheduler::TakeJob(int groupIndex, JobInfo& job) {
    JobGroup& group = m_Groups[groupIndex];
    int next = group.nextJob.load();
    while (next < group.jobCount.load()) {
        if (group.nextJob.compare_exchange_weak(next, next + 1, std::memory_order_seq_cst)) {
            job = group.jobs[size_t(next)];
            return true;
        }
    }
    return false;
}

void JobScheduler::RunJob(int groupIndex, const JobInfo& job) {
    void* value = job.function(job.userData);
    if (job.result) {
        std::atomic_thread_fence(std::memory_order_seq_cst);
        *job.result = value;
    }
    JobGroup& group = m_Groups[groupIndex];
    if (group.pending.fetch_sub(1, std::memory_order_seq_cst) - 1 == 0) group.done.Signal();
}

bool JobScheduler::FetchJob(int& currentGroup, JobInfo& job) {
    if (currentGroup >= 0 && currentGroup == m_ActiveGroup.load() && TakeJob(currentGroup, job)) return true;
    Lock();
    if (currentGroup >= 0) m_Groups[currentGroup].users.fetch_sub(1);
    currentGroup = -1;
    const int start = m_ActiveGroup.load();
    for (int step = 0; step < m_GroupCount; ++step) {
        const int index = (start + step) % m_GroupCount;
        if (TakeJob(index, job)) {
            m_Groups[index].users.fetch_add(1);
            m_ActiveGroup.store(index);
            currentGroup = index;
            break;
        }
    }
    Unlock();
    return currentGroup >= 0;
}

void* JobScheduler::WorkerLoop(void* self) {
    JobScheduler* scheduler = static_cast<JobScheduler*>(self);
    int currentGroup = -1;
    // A worker is searching while it is awake and not running a job.
    scheduler->m_SearchingWorkers.fetch_add(1, std::memory_order_seq_cst);
    scheduler->m_StartedWorkers.fetch_add(1, std::memory_order_release);
    while (!scheduler->m_Quit.load(std::memory_order_acquire)) {
        JobInfo job;
        if (scheduler->FetchJob(currentGroup, job)) {
            // Jobs left over go to a sleeper before this worker turns to its own.
            if (scheduler->HasQueuedJob()) scheduler->WakeOneWorker();
            scheduler->StopSearching();
            scheduler->RunJob(currentGroup, job);
            scheduler->m_SearchingWorkers.fetch_add(1, std::memory_order_seq_cst);
            continue;
        }
        // Asleep from here on for submitters, then a last look: a job that
        // came meanwhile is taken by this worker, which then stays awake
        // unless a submitter already counted on waking it.
        scheduler->m_SleepingWorkers.fetch_add(1, std::memory_order_seq_cst);
        scheduler->m_SearchingWorkers.fetch_sub(1, std::memory_order_seq_cst);
        if (scheduler->HasQueuedJob() || scheduler->m_Quit.load(std::memory_order_acquire)) {
            int sleeping = scheduler->m_SleepingWorkers.load(std::memory_order_seq_cst);
            bool cancelled = false;
            while (sleeping > 0 && !(cancelled = scheduler->m_SleepingWorkers.compare_exchange_weak(
                                         sleeping, sleeping - 1, std::memory_order_seq_cst))) {
            }
            if (cancelled) {
                scheduler->m_SearchingWorkers.fetch_add(1, std::memory_order_seq_cst);
                continue;
            }
        }
        // Whoever posts the wake counted this worker as searching again.
        scheduler->m_WakeSemaphore.WaitForSignal();
    }
    scheduler->m_SearchingWorkers.fetch_sub(1, std::memory_order_seq_cst);
    if (currentGroup >= 0) scheduler->m_Groups[currentGroup].users.fetch_sub(1);
    return nullptr;
}

void JobScheduler::WaitForGroup(int groupIndex) {
    if (groupIndex < 0 || groupIndex >= m_GroupCount) {
        ReportInvalidGroup();
        return;
    }
    JobGroup& group = m_Groups[groupIndex];
    if (group.pending.fetch_sub(1, std::memory_order_seq_cst) - 1 != 0) {
        m_ActiveGroup.store(groupIndex);
        JobInfo job;
        while (TakeJob(groupIndex, job)) RunJob(groupIndex, job);
        group.done.WaitForSignal();
    }
    group.pending.fetch_sub(1, std::memory_order_seq_cst);
}

void CreateJobScheduler() {
    if (s_Scheduler) return;
    // Workers beyond the cores the process may use only cost their start,
    // their memory and their join at the quit.
    s_Scheduler = ORVAN_NEW(JobScheduler, kMemThread, JobScheduler::WorkerCountForProcessors(GetUsableProcessorCount()),
                            JobScheduler::kDefaultGroupCount, -1);
}

void DestroyJobScheduler() {
    if (!s_Scheduler) return;
    ORVAN_DELETE(s_Scheduler, kMemThread);
    s_Scheduler = nullptr;
}

JobScheduler* GetJobScheduler() { return s_Scheduler; }

void RegisterJobScheduler(ModuleRegistry& registry) {
    registry.AddEngineHook(kEngineHookCreateJobScheduler, &CreateJobScheduler);
    registry.AddEngineHook(kEngineHookDestroyJobScheduler, &DestroyJobScheduler);
}
