#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Threads/WakeSignal.h"

namespace {

TEST(Thread, SleepAsksForWholeSecondsAndWholeMicroseconds) {
    static std::vector<timespec> requests;
    requests.clear();
    Thread::SetPlatformSleepFunction([](const timespec* request, timespec*) {
        requests.push_back(*request);
        return 0;
    });
    struct Case {
        double seconds;
        time_t sec;
        long nsec;
    };
    const Case cases[] = {{1.5, 1, 500000000}, {0.0000015, 0, 1000}, {0.2, 0, 200000000}, {3.0, 3, 0}, {0.0, 0, 0}};
    for (const Case& c : cases) Thread::Sleep(c.seconds);
    Thread::SetPlatformSleepFunction(nullptr);
    ASSERT_EQ(requests.size(), std::size(cases));
    for (size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].tv_sec, cases[i].sec) << cases[i].seconds;
        EXPECT_EQ(requests[i].tv_nsec, cases[i].nsec) << cases[i].seconds;
    }
}

// A notification between noting the count and waiting ends the wait at
// once (the long limits would show as a hang); without one the wait times out.
TEST(WakeSignal, NotificationsAfterTheNotedCountEndTheWait) {
    WakeSignal wake;
    uint64_t seen = wake.Count();
    wake.Notify();
    EXPECT_NE(wake.Count(), seen);
    EXPECT_TRUE(wake.WaitFor(seen, 60.0));

    seen = wake.Count();
    std::thread other([&] { wake.Notify(); });
    EXPECT_TRUE(wake.WaitFor(seen, 60.0));
    other.join();

    EXPECT_FALSE(wake.WaitFor(wake.Count(), 0.001));
}

TEST(Thread, PriorityLevelsMapOntoThePolicyRange) {
    struct Case {
        int level, min, max, def, expected;
    };
    const Case cases[] = {
        {1, 15, 47, 31, 23}, {3, 15, 47, 31, 15}, {0, 15, 47, 31, 15}, {4, 15, 47, 31, 47},
        {2, 15, 47, 31, 31}, {9, 15, 47, 31, 15}, {-1, 15, 47, 31, 15},
        {1, 10, 20, 5, 8},  // the halving truncates toward zero: 10 + (-5) / 2
        {1, 0, 0, 0, 0},    {4, 0, 0, 0, 0},  // SCHED_OTHER on Linux: min = max = 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(Thread::ComputeSchedulingPriority(c.level, c.min, c.max, c.def), c.expected)
            << c.level << " " << c.min << " " << c.def;
}

TEST(Thread, RunsTheEntryAndIsNotRunningAfterWaiting) {
    static std::atomic<void*> seen{nullptr};
    int token = 0;
    Thread t;
    t.SetPriority(4);  // not running: ignored
    EXPECT_EQ(t.GetPriority(), 2);
    t.Run([](void* data) -> void* { seen = data; return nullptr; }, &token);
    t.WaitForExit();
    EXPECT_FALSE(t.IsRunning());
    EXPECT_EQ(seen.load(), &token);
    EXPECT_EQ(t.GetPriority(), 2);

    Thread never;
    LogCapture capture;
    never.WaitForExit();
    EXPECT_FALSE(never.IsRunning());
    EXPECT_TRUE(capture.Entries().empty());
}

TEST(Thread, QuitRequestReachesAPollingEntry) {
    Thread t;
    t.Run(
        [](void* self) -> void* {
            while (!static_cast<Thread*>(self)->IsQuitSignaled()) Thread::Sleep(0.0005);
            return nullptr;
        },
        &t, 256 * 1024);
    EXPECT_TRUE(t.IsRunning());
    LogCapture capture;
    t.SetPriority(4);  // min = max on the default policy: nothing to change, nothing to report
    EXPECT_EQ(t.GetPriority(), 4);
    t.WaitForExit(true);
    EXPECT_FALSE(t.IsRunning());
    EXPECT_TRUE(capture.Entries().empty());
}

TEST(Thread, AnEntryMayReprioritiseItsOwnThreadAtOnce) {
    // Run records the handle and default priority after creation; the entry
    // must not see them half-written (ThreadSanitizer checks the ordering).
    Thread t;
    t.Run(
        [](void* self) -> void* {
            static_cast<Thread*>(self)->SetPriority(4);
            return nullptr;
        },
        &t);
    t.WaitForExit();
    EXPECT_EQ(t.GetPriority(), 4);
}

struct SelfJoin {
    Thread thread;
    Semaphore done;
    pthread_t self{};
};

TEST(Thread, JoiningItselfReportsBothMessagesAndClearsTheHandle) {
#if defined(__SANITIZE_THREAD__)
    // ThreadSanitizer forgets a thread at its first join, failed or not: the
    // reap below would abort it, and without it the thread leaks.
    GTEST_SKIP() << "a failed self-join cannot be reaped under ThreadSanitizer";
#endif
    LogCapture capture;
    SelfJoin job;
    job.thread.SetName("T");
    job.thread.Run(
        [](void* data) -> void* {
            SelfJoin* j = static_cast<SelfJoin*>(data);
            j->self = pthread_self();
            j->thread.WaitForExit(false);
            j->done.Signal();
            return nullptr;
        },
        &job);
    job.done.WaitForSignal();
    pthread_join(job.self, nullptr);  // the wrapper forgot it; reap it here

    const std::vector<LogCapture::Entry> entries = capture.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].text, "***Thread 'T' tried to join itself!***\n");
    EXPECT_EQ(entries[1].text, "Error joining threads: " + std::to_string(EDEADLK) + "\n");
    EXPECT_EQ(entries[0].mode, kLogError);
    EXPECT_EQ(entries[1].mode, kLogError);

    job.thread.WaitForExit();  // no handle left: nothing joined, nothing reported
    EXPECT_EQ(capture.Entries().size(), 2u);
}

TEST(Thread, MainThreadIdentity) {
    Thread::SetMainThread();
    EXPECT_TRUE(Thread::IsMainThread());
    EXPECT_TRUE(Thread::EqualsCurrentThreadID(Thread::GetMainThreadID()));
    bool workerIsMain = true;
    std::thread([&] { workerIsMain = Thread::IsMainThread(); }).join();
    EXPECT_FALSE(workerIsMain);
}

// Run on a thread of its own, so that the test's thread keeps its allowed
// processors whatever happens.
TEST(Thread, LeavingAProcessorMovesOffItAndKeepsTheAllowedSet) {
    std::thread([] {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        ASSERT_EQ(0, pthread_getaffinity_np(pthread_self(), sizeof(allowed), &allowed));
        const int here = Thread::GetCurrentProcessor();
        ASSERT_GE(here, 0);
        EXPECT_FALSE(Thread::LeaveProcessor(-1));
        if (CPU_COUNT(&allowed) >= 2) {
            int other = 0;
            while (other == here || !CPU_ISSET(other, &allowed)) ++other;
            // The system may move the thread between a look and the call, and
            // back onto a processor once the allowed set is restored: each
            // check needs one clean attempt out of several.
            bool refused = false;
            for (int attempt = 0; attempt < 10 && !refused; ++attempt)
                refused = Thread::GetCurrentProcessor() != other && !Thread::LeaveProcessor(other);
            EXPECT_TRUE(refused) << "left a processor it was not on";
            bool moved = false;
            for (int attempt = 0; attempt < 10 && !moved; ++attempt) {
                const int from = Thread::GetCurrentProcessor();
                moved = Thread::LeaveProcessor(from) && Thread::GetCurrentProcessor() != from;
            }
            EXPECT_TRUE(moved);
            cpu_set_t after;
            CPU_ZERO(&after);
            ASSERT_EQ(0, pthread_getaffinity_np(pthread_self(), sizeof(after), &after));
            EXPECT_TRUE(CPU_EQUAL(&allowed, &after));
        }
        // Allowed on one processor only, there is nowhere to go.
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(Thread::GetCurrentProcessor(), &one);
        ASSERT_EQ(0, pthread_setaffinity_np(pthread_self(), sizeof(one), &one));
        EXPECT_FALSE(Thread::LeaveProcessor(Thread::GetCurrentProcessor()));
        cpu_set_t still;
        CPU_ZERO(&still);
        ASSERT_EQ(0, pthread_getaffinity_np(pthread_self(), sizeof(still), &still));
        EXPECT_TRUE(CPU_EQUAL(&one, &still));
    }).join();
}

TEST(Mutex, IsRecursiveAndReportsOnlyOtherHolders) {
    Mutex m;
    m.Lock();
    EXPECT_TRUE(m.TryLock());  // same thread again
    EXPECT_FALSE(m.IsLocked());
    bool otherCouldTake = true;
    bool otherSawLocked = false;
    std::thread([&] {
        otherCouldTake = m.TryLock();
        otherSawLocked = m.IsLocked();
    }).join();
    EXPECT_FALSE(otherCouldTake);
    EXPECT_TRUE(otherSawLocked);
    m.Unlock();
    m.Unlock();
    std::thread([&] {
        otherCouldTake = m.TryLock();
        if (otherCouldTake) m.Unlock();
    }).join();
    EXPECT_TRUE(otherCouldTake);
}

TEST(Semaphore, CountsSignalsAcrossThreads) {
    Semaphore ready;
    Semaphore go;
    std::atomic<int> passed{0};
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            go.WaitForSignal();
            ++passed;
            ready.Signal();
        }
    });
    for (int i = 1; i <= 3; ++i) {
        go.Signal();
        ready.WaitForSignal();
        EXPECT_EQ(passed.load(), i);
    }
    worker.join();

    Semaphore s;
    s.Signal();
    s.Signal();
    s.WaitForSignal();
    s.WaitForSignal();  // both signals were counted
    s.Reset();
    s.Signal();
    s.WaitForSignal();
}

}  // namespace
