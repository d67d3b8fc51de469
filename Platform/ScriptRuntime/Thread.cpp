#include "Platform/ScriptRuntime/Thread.h"

#include <atomic>
#include <shared_mutex>
#include <thread>

namespace sr {

class Thread {
public:
    std::atomic<int> attachCount{0};
    int scopeDepth = 0;
};

namespace {

std::atomic<std::thread::id> g_MainThread{};

std::shared_mutex& WorldLock() {
    static std::shared_mutex* lock = new std::shared_mutex;  // lives for the run
    return *lock;
}

Thread& CurrentThread() {
    thread_local Thread thread;
    return thread;
}

}  // namespace

void SetMainThread() { g_MainThread.store(std::this_thread::get_id(), std::memory_order_release); }

bool IsMainThread() { return g_MainThread.load(std::memory_order_acquire) == std::this_thread::get_id(); }

Thread* ThreadAttach(Domain*) {
    Thread& t = CurrentThread();
    t.attachCount.fetch_add(1, std::memory_order_relaxed);
    return &t;
}

void ThreadDetach(Thread* thread) {
    if (!thread) return;
    int count = thread->attachCount.load(std::memory_order_relaxed);
    while (count > 0 && !thread->attachCount.compare_exchange_weak(count, count - 1)) {
    }
}

bool IsThreadAttached() { return IsMainThread() || CurrentThread().attachCount.load() > 0; }

int ThreadAttachCount(const Thread* thread) { return thread ? thread->attachCount.load() : 0; }

ScriptScope::ScriptScope() {
    Thread& t = CurrentThread();
    if (t.scopeDepth++ == 0) {
        ThreadAttach(nullptr);
        WorldLock().lock_shared();
    }
}

ScriptScope::~ScriptScope() {
    Thread& t = CurrentThread();
    if (--t.scopeDepth == 0) {
        WorldLock().unlock_shared();
        ThreadDetach(&t);
    }
}

namespace detail {

bool InScriptScope() { return CurrentThread().scopeDepth > 0; }

bool TryLockWorld() { return WorldLock().try_lock(); }

void UnlockWorld() { WorldLock().unlock(); }

}  // namespace detail

}  // namespace sr
