#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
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

using Clock = std::chrono::steady_clock;

// Polls until `done` holds or five seconds pass; false on the time-out. The
// caller does not help with any job meanwhile, so only workers move on.
template <class Done>
bool WaitUntil(Done done) {
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

bool AllWorkersAsleep(const JobScheduler& scheduler) {
    return WaitUntil([&] { return scheduler.GetSleepingWorkerCount() == scheduler.GetWorkerCount(); });
}

// Each job holds its worker until `expected` jobs run at the same time (or
// the time-out passes), so the batch finishes only with that many workers awake.
struct Rendezvous {
    int expected = 0;
    std::atomic<int> running{0};
    std::atomic<int> met{0};
    std::atomic<int> finished{0};
    std::atomic<bool> onCaller{false};
};

void* MeetJob(void* data) {
    Rendezvous* r = static_cast<Rendezvous*>(data);
    if (Thread::IsMainThread()) r->onCaller = true;
    r->running.fetch_add(1);
    if (WaitUntil([&] { return r->running.load() >= r->expected; })) r->met.fetch_add(1);
    r->finished.fetch_add(1);
    return nullptr;
}

void* MarkJob(void* data) {
    static_cast<std::atomic<int>*>(data)->fetch_add(1);
    return nullptr;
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

// A batch submitted to sleeping workers: the submitter wakes one and the
// workers wake each other until every worker runs a job, all at once.
TEST(JobScheduler, ABatchWakesEveryWorkerThroughOneWake) {
    constexpr int kRounds = 20;
    for (int workers : {2, 6}) {
        JobScheduler scheduler(workers, JobScheduler::kDefaultGroupCount);
        uint64_t wakes = 0;
        for (int round = 0; round < kRounds; ++round) {
            ASSERT_TRUE(AllWorkersAsleep(scheduler));
            const uint64_t wakesBefore = scheduler.GetSubmitterWakeCount();
            Rendezvous rendezvous;
            rendezvous.expected = workers;
            const int group = scheduler.BeginGroup(workers);
            ASSERT_GE(group, 0);
            for (int i = 0; i < workers; ++i) ASSERT_TRUE(scheduler.SubmitJob(group, &MeetJob, &rendezvous, nullptr));
            EXPECT_TRUE(WaitUntil([&] { return rendezvous.finished.load() == workers; })) << workers;
            scheduler.WaitForGroup(group);
            EXPECT_EQ(rendezvous.met.load(), workers) << workers;
            EXPECT_FALSE(rendezvous.onCaller.load());
            wakes += scheduler.GetSubmitterWakeCount() - wakesBefore;
        }
        // One wake a batch, and another each time a woken worker emptied the
        // queue before the next submission came (the submitter's own wake
        // holds it up, so with two workers about every other batch). Never
        // more than a wake for every job; with six workers, fewer. (With two,
        // a loaded machine can run the woken worker through the first job
        // before the second is submitted in every round.)
        EXPECT_LE(wakes, uint64_t(kRounds * workers)) << workers;
        if (workers > 2) EXPECT_LT(wakes, uint64_t(kRounds * workers)) << workers;
    }
}

// A job submitted while the workers sleep, or while they are on their way
// to sleep, runs without its submitter's help.
TEST(JobScheduler, AJobWakesASleepingWorker) {
    JobScheduler scheduler(2, JobScheduler::kDefaultGroupCount);
    for (int round = 0; round < 400; ++round) {
        if (round % 4 == 0) {
            ASSERT_TRUE(AllWorkersAsleep(scheduler)) << round;
        }
        std::atomic<int> runs{0};
        const int group = scheduler.BeginGroup(1);
        ASSERT_GE(group, 0);
        ASSERT_TRUE(scheduler.SubmitJob(group, &MarkJob, &runs, nullptr));
        ASSERT_TRUE(WaitUntil([&] { return runs.load() == 1; })) << "no worker took the job of round " << round;
        scheduler.WaitForGroup(group);
        EXPECT_EQ(runs.load(), 1);
    }
}

// Several threads submit and wait at once, some waiting without helping:
// every job runs once and each wait returns after its own jobs.
TEST(JobScheduler, ManySubmittersRunEveryJobOnce) {
    JobScheduler scheduler(3, JobScheduler::kDefaultGroupCount);
    constexpr int kSubmitters = 6, kRounds = 200, kMaxJobs = 9;
    std::atomic<int> failures{0};
    std::vector<std::thread> submitters;
    for (int t = 0; t < kSubmitters; ++t) {
        submitters.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                const int jobs = 1 + (round * 7 + t) % kMaxJobs;
                std::atomic<int> runs[kMaxJobs];
                for (auto& r : runs) r = 0;
                const int group = scheduler.BeginGroup(jobs);
                if (group < 0) {
                    failures.fetch_add(1);
                    return;
                }
                for (int i = 0; i < jobs; ++i) scheduler.SubmitJob(group, &MarkJob, &runs[i], nullptr);
                auto allRan = [&] {
                    for (int i = 0; i < jobs; ++i) {
                        if (runs[i].load() == 0) return false;
                    }
                    return true;
                };
                if ((round + t) % 3 == 0 && !WaitUntil(allRan)) failures.fetch_add(1);
                scheduler.WaitForGroup(group);
                for (int i = 0; i < jobs; ++i) {
                    if (runs[i].load() != 1) failures.fetch_add(1);
                }
            }
        });
    }
    for (std::thread& submitter : submitters) submitter.join();
    EXPECT_EQ(failures.load(), 0);
}
