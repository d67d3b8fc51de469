#include "Runtime/Core/Threads/Thread.h"

#include <sched.h>

#include <cerrno>
#include <cmath>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"

namespace {
std::atomic<bool> g_HasMainThread{false};
pthread_t g_MainThread{};
std::atomic<Thread::PlatformSleepFunction> g_PlatformSleep{nullptr};
}  // namespace

Thread::Thread() = default;
Thread::~Thread() = default;

void* Thread::RunThreadWrapper(void* self) {
    Thread* thread = static_cast<Thread*>(self);
    MemoryManagerAttachThread(0);
    thread->m_Started.wait(false, std::memory_order_acquire);
    void* result = thread->m_EntryPoint(thread->m_UserData);
    // The owner may destroy the wrapper as soon as this is seen: nothing
    // below touches it.
    thread->m_Running.store(false, std::memory_order_seq_cst);
    MemoryManagerDetachThread();
    return result;
}

void Thread::Run(EntryFunction entry, void* userData, unsigned stackSize, int processor) {
    m_QuitRequested = false;
    m_UserData = userData;
    m_EntryPoint = entry;
    m_Running = true;
    m_Started.store(false, std::memory_order_relaxed);

    pthread_attr_t attr;
    pthread_attr_t* attrToUse = nullptr;
    if (stackSize != 0 && pthread_attr_init(&attr) == 0) {
        pthread_attr_setstacksize(&attr, stackSize);
        attrToUse = &attr;
    }
    const int created = pthread_create(&m_Thread, attrToUse, RunThreadWrapper, this);
    if (attrToUse) pthread_attr_destroy(attrToUse);
    if (created != 0) {
        // No thread will ever clear the flag, so callers polling it would hang.
        m_HasThread = false;
        m_Running = false;
        ErrorString(Format("pthread_create failed (error %d)", created));
        return;
    }
    m_HasThread = true;

    int policy = 0;
    sched_param param{};
    m_DefaultPriority = pthread_getschedparam(m_Thread, &policy, &param) == 0 ? param.sched_priority : 0;
    if (m_Priority != 2) ApplyPriority();
    // Recorded only: no affinity is applied on this platform.
    m_Processor = processor;
    m_Started.store(true, std::memory_order_release);
    m_Started.notify_one();
}

void Thread::WaitForExit(bool signalQuit) {
    if (m_Running && signalQuit) m_QuitRequested = true;

    if (m_HasThread && pthread_equal(m_Thread, pthread_self()))
        ErrorString(Format("***Thread '%s' tried to join itself!***", m_Name ? m_Name : ""));
    if (m_HasThread) {
        const int result = pthread_join(m_Thread, nullptr);
        if (result != 0) ErrorString(Format("Error joining threads: %d", result));
        m_HasThread = false;
        m_Thread = pthread_t{};
    }
    m_Running = false;
}

void Thread::SetPriority(int level) {
    if (!m_Running || m_Priority == level) return;
    m_Priority = level;
    ApplyPriority();
}

int Thread::ComputeSchedulingPriority(int level, int minPriority, int maxPriority, int defaultPriority) {
    switch (level) {
        case 4:
            return maxPriority;
        case 2:
            return defaultPriority;
        case 1:
            return minPriority + (defaultPriority - minPriority) / 2;
        default:
            return minPriority;
    }
}

void Thread::ApplyPriority() {
    if (!m_HasThread) return;
    int policy = SCHED_OTHER;
    sched_param param{};
    if (pthread_getschedparam(m_Thread, &policy, &param) != 0)
        ErrorString("pthread_getschedparam(m_Thread, &policy, &param)");
    const int target = ComputeSchedulingPriority(m_Priority, sched_get_priority_min(policy),
                                                 sched_get_priority_max(policy), m_DefaultPriority);
    if (target == param.sched_priority) return;
    param.sched_priority = target;
    if (pthread_setschedparam(m_Thread, policy, &param) != 0)
        ErrorString("pthread_setschedparam(m_Thread, policy, &param)");
}

int Thread::GetCurrentProcessor() { return sched_getcpu(); }

bool Thread::LeaveProcessor(int processor) {
    if (processor < 0 || processor >= CPU_SETSIZE || sched_getcpu() != processor) return false;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (pthread_getaffinity_np(pthread_self(), sizeof(allowed), &allowed) != 0) return false;
    cpu_set_t others = allowed;
    CPU_CLR(processor, &others);
    if (CPU_COUNT(&others) == 0) return false;
    // Excluding the processor moves the thread off it at once; the allowed
    // set put back does not move it again.
    if (pthread_setaffinity_np(pthread_self(), sizeof(others), &others) != 0) return false;
    pthread_setaffinity_np(pthread_self(), sizeof(allowed), &allowed);
    return true;
}

void Thread::SetPlatformSleepFunction(PlatformSleepFunction fn) { g_PlatformSleep.store(fn); }

void Thread::Sleep(double seconds) {
    const double whole = std::floor(float(seconds));
    timespec request{};
    request.tv_sec = time_t(whole);
    request.tv_nsec = long(int((seconds - whole) * 1000000.0)) * 1000;
    PlatformSleepFunction sleepFn = g_PlatformSleep.load();
    if (!sleepFn) sleepFn = &nanosleep;
    timespec remaining{};
    // A signal cuts the sleep short; the rest is slept on.
    while (sleepFn(&request, &remaining) != 0 && errno == EINTR) request = remaining;
}

Thread::ThreadID Thread::GetCurrentThreadID() { return pthread_self(); }

void Thread::SetMainThread() {
    g_MainThread = pthread_self();
    g_HasMainThread.store(true);
}

Thread::ThreadID Thread::GetMainThreadID() { return g_MainThread; }

bool Thread::IsMainThread() { return g_HasMainThread.load() && pthread_equal(g_MainThread, pthread_self()); }

bool Thread::IsMainThreadOrNoneRecorded() { return !g_HasMainThread.load() || IsMainThread(); }

bool Thread::EqualsCurrentThreadID(ThreadID id) { return pthread_equal(id, pthread_self()); }
