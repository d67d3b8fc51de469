#include "Runtime/NavMesh/EngineServices/NavEngineServices.h"

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Threads/JobScheduler.h"
#include "Runtime/NavMesh/Library/NavServices.h"

namespace {

class LabelledAllocator final : public dtAllocator {
public:
    void* allocate(size_t size) override { return MallocWithLabel(size, 16, kMemNavigation, 0, "", 0); }
    void* reallocate(void* block, size_t size) override { return ReallocWithLabel(block, size, 16, kMemNavigation, 0, "", 0); }
    void release(void* block) override { FreeWithLabel(block, kMemNavigation); }
};

class SchedulerJobs final : public dtJobRunner {
public:
    JobScheduler* scheduler = nullptr;
    JobScheduler* GetJobScheduler() const { return scheduler ? scheduler : ::GetJobScheduler(); }
    int workerCount() override {
        JobScheduler* s = GetJobScheduler();
        return s ? s->GetWorkerCount() : 0;
    }
    int beginGroup(int jobCount) override {
        JobScheduler* s = GetJobScheduler();
        return s ? s->BeginGroup(jobCount) : -1;
    }
    bool submitJob(int group, JobFunction function, void* userData) override {
        JobScheduler* s = GetJobScheduler();
        return s && s->SubmitJob(group, function, userData, nullptr);
    }
    void waitForGroup(int group) override {
        if (JobScheduler* s = GetJobScheduler()) s->WaitForGroup(group);
    }
};

LabelledAllocator s_Allocator;
SchedulerJobs s_Jobs;

}  // namespace

void InstallNavigationEngineServices(JobScheduler* scheduler) {
    s_Jobs.scheduler = scheduler;
    dtSetAllocator(&s_Allocator);
    dtSetJobRunner(&s_Jobs);
}

void RemoveNavigationEngineServices() {
    dtSetJobRunner(nullptr);
    dtSetAllocator(nullptr);
    s_Jobs.scheduler = nullptr;
}
