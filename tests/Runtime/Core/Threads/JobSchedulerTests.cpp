#include <sched.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Misc/PlatformServices.h"
#include "Runtime/Core/Threads/JobScheduler.h"
#include "Runtime/Core/Threads/Thread.h"

namespace {

struct Counter {
    std::atomic<int> runs{0};
    std::atomic<bool> ranOnCaller{false};
};

void* CountJob(void* data) {
    Counter* c = static_cast<Counter*>(data);
    if (Thread::IsMainThread()) c->ranOnCaller = true;
    return reinterpret_cast<void*>(intptr_t(c->runs.fetch_add(1) + 1));
}

int CountMessages(const LogCapture& log, const std::string& text) {
    int n = 0;
    for (const std::string& m : log.Messages()) n += m == text;
    return n;
}

}  // namespace

TEST(JobScheduler, WorkerCountFollowsTheProcessors) {
    struct Case {
        int processors;
        int workers;
    };
    for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{129, 128}, Case{200, 128}})
        EXPECT_EQ(JobScheduler::WorkerCountForProcessors(c.processors), c.workers) << c.processors;
    JobScheduler wide(JobScheduler::WorkerCountForProcessors(200), JobScheduler::kDefaultGroupCount);
    EXPECT_EQ(wide.GetWorkerCount(), 128);
}

TEST(JobScheduler, EngineStartUpCreatedTheScheduler) {
    ASSERT_NE(GetJobScheduler(), nullptr);
    EXPECT_EQ(GetJobScheduler()->GetWorkerCount(), JobScheduler::WorkerCountForProcessors(GetUsableProcessorCount()));
}

// The usable count follows the thread's affinity mask, never above the
// platform's count; an override stands whatever the mask.
TEST(JobScheduler, UsableProcessorsFollowTheAffinityMask) {
    cpu_set_t saved;
    ASSERT_EQ(sched_getaffinity(0, sizeof(saved), &saved), 0);
    EXPECT_EQ(GetUsableProcessorCount(), std::min(CPU_COUNT(&saved), GetProcessorCount()));
    int first = 0;
    while (!CPU_ISSET(first, &saved)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    EXPECT_EQ(GetUsableProcessorCount(), 1);
    SetProcessorCountOverride(6);
    EXPECT_EQ(GetUsableProcessorCount(), 6);
    SetProcessorCountOverride(0);
    ASSERT_EQ(sched_setaffinity(0, sizeof(saved), &saved), 0);
}

TEST(JobScheduler, OneProcessorRunsJobsOnTheCaller) {
    JobScheduler scheduler(JobScheduler::WorkerCountForProcessors(1), JobScheduler::kDefaultGroupCount);
    Counter counter;
    const int group = scheduler.BeginGroup(2);
    ASSERT_GE(group, 0);
    void* result = nullptr;
    EXPECT_TRUE(scheduler.SubmitJob(group, &CountJob, &counter, &result));
    EXPECT_EQ(counter.runs.load(), 1);  // at once
    EXPECT_EQ(result, reinterpret_cast<void*>(intptr_t(1)));
    scheduler.WaitForGroup(group);
    EXPECT_GE(scheduler.BeginGroup(1), 0);  // the group was freed
}

TEST(JobScheduler, GroupsRunEveryJobAndFillResults) {
    JobScheduler scheduler(3, JobScheduler::kDefaultGroupCount);
    for (int round = 0; round < 20; ++round) {
        Counter counter;
        const int jobs = 300;  // more than one block of 256 records
        const int group = scheduler.BeginGroup(jobs);
        ASSERT_GE(group, 0);
        std::vector<void*> results(jobs, nullptr);
        for (int i = 0; i < jobs; ++i) ASSERT_TRUE(scheduler.SubmitJob(group, &CountJob, &counter, &results[i]));
        scheduler.WaitForGroup(group);
        EXPECT_EQ(counter.runs.load(), jobs);
        for (void* r : results) EXPECT_NE(r, nullptr);
    }
    const int empty = scheduler.BeginGroup(4);
    scheduler.WaitForGroup(empty);  // no jobs: returns at once
}

TEST(JobScheduler, GroupLimitAndBadIDs) {
    JobScheduler scheduler(2, JobScheduler::kDefaultGroupCount);
    LogCapture log;
    std::vector<int> groups;
    for (int i = 0; i < 16; ++i) groups.push_back(scheduler.BeginGroup(1));
    for (int g : groups) EXPECT_GE(g, 0);
    EXPECT_EQ(scheduler.BeginGroup(1), -1);
    EXPECT_EQ(CountMessages(log, "JobScheduler: too many job groups"), 1);

    Counter counter;
    EXPECT_FALSE(scheduler.SubmitJob(-1, &CountJob, &counter, nullptr));
    scheduler.WaitForGroup(-1);
    scheduler.WaitForGroup(16);
    EXPECT_EQ(CountMessages(log, "Invalid job group ID"), 3);
    EXPECT_EQ(counter.runs.load(), 0);
    for (int g : groups) scheduler.WaitForGroup(g);
}

TEST(JobScheduler, JobsBeyondTheReservationRunOnTheCaller) {
    JobScheduler scheduler(2, JobScheduler::kDefaultGroupCount);
    LogCapture log;
    Counter counter;
    const int group = scheduler.BeginGroup(1);
    void* second = nullptr;
    ASSERT_TRUE(scheduler.SubmitJob(group, &CountJob, &counter, nullptr));
    ASSERT_TRUE(scheduler.SubmitJob(group, &CountJob, &counter, &second));
    EXPECT_NE(second, nullptr);  // ran at once: the result is there already
    EXPECT_TRUE(counter.ranOnCaller.load());
    EXPECT_EQ(log.Entries().size(), 1u);
    scheduler.WaitForGroup(group);
    EXPECT_EQ(counter.runs.load(), 2);
}
