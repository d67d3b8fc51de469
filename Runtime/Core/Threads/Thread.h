#pragma once
#include <pthread.h>
#include <time.h>

#include <atomic>

// The one wrapper through which the engine starts threads. The entry runs
// with the thread attached to the memory manager.
class Thread {
public:
    using ThreadID = pthread_t;
    using EntryFunction = void* (*)(void* userData);

    Thread();
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    void Run(EntryFunction entry, void* userData, unsigned stackSize = 0, int processor = -1);
    // signalQuit bit 0: set the quit-requested flag before joining.
    void WaitForExit(bool signalQuit = true);
    void SetPriority(int level);
    int GetPriority() const { return m_Priority; }
    bool IsRunning() const { return m_Running; }
    bool IsQuitSignaled() const { return m_QuitRequested; }
    void SignalQuit() { m_QuitRequested = true; }
    void SetName(const char* name) { m_Name = name; }
    const char* GetName() const { return m_Name; }

    static void Sleep(double seconds);
    static ThreadID GetCurrentThreadID();
    static void SetMainThread();
    static ThreadID GetMainThreadID();
    static bool IsMainThread();
    // True on the main thread, and on any thread before one is recorded.
    static bool IsMainThreadOrNoneRecorded();
    static bool EqualsCurrentThreadID(ThreadID id);
    // The processor the calling thread runs on now, or -1 where unknown.
    static int GetCurrentProcessor();
    // When the calling thread runs on `processor` and may run elsewhere too,
    // moves it to another of its allowed processors, which it keeps until
    // the system moves it again (its allowed set is left as it was); true
    // when it moved.
    static bool LeaveProcessor(int processor);

    // The scheduling priority a level maps to within [minPriority,
    // maxPriority] of the thread's policy: 4 max, 2 the default recorded at
    // creation, 1 halfway from min to the default, anything else min.
    static int ComputeSchedulingPriority(int level, int minPriority, int maxPriority, int defaultPriority);

    // The platform sleep that Sleep calls (nanosleep unless replaced); lets
    // tests check the request without waiting.
    using PlatformSleepFunction = int (*)(const timespec* request, timespec* remaining);
    static void SetPlatformSleepFunction(PlatformSleepFunction fn);  // null restores nanosleep

private:
    static void* RunThreadWrapper(void* self);
    void ApplyPriority();

    pthread_t m_Thread{};
    bool m_HasThread = false;
    int m_DefaultPriority = 0;
    int m_Processor = -1;
    void* m_UserData = nullptr;
    EntryFunction m_EntryPoint = nullptr;
    std::atomic<bool> m_Running{false};
    std::atomic<bool> m_QuitRequested{false};
    // Set once Run has recorded the handle and priority; the entry waits for
    // it, so a thread that joins or reprioritises itself sees them.
    std::atomic<bool> m_Started{false};
    int m_Priority = 2;
    const char* m_Name = nullptr;
};
