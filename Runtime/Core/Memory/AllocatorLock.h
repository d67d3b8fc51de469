#pragma once
#include <atomic>
#include <thread>

// The lock of an allocator's bookkeeping: held for a few dozen instructions
// (a pointer-set update and the statistics), almost always by the main
// thread alone, so taking it is one atomic exchange and releasing it one
// store. A thread that finds it held spins briefly, then yields until the
// holder (which may have been preempted) is done. Not recursive: nothing
// done under it may take it again.
class AllocatorLock {
public:
    AllocatorLock() = default;
    AllocatorLock(const AllocatorLock&) = delete;
    AllocatorLock& operator=(const AllocatorLock&) = delete;

    void Lock() {
        if (!m_Held.exchange(true, std::memory_order_acquire)) return;
        LockContended();
    }
    void Unlock() { m_Held.store(false, std::memory_order_release); }

private:
    [[gnu::noinline]] void LockContended() {
        for (;;) {
            for (int spin = 0; spin < 64; ++spin) {
                if (!m_Held.load(std::memory_order_relaxed) && !m_Held.exchange(true, std::memory_order_acquire))
                    return;
#if defined(__x86_64__) || defined(__i386__)
                __builtin_ia32_pause();
#elif defined(__aarch64__) || defined(__arm__)
                __asm__ __volatile__("yield");
#endif
            }
            std::this_thread::yield();
        }
    }

    std::atomic<bool> m_Held{false};
};

class AllocatorLockGuard {
public:
    explicit AllocatorLockGuard(AllocatorLock& lock) : m_Lock(lock) { m_Lock.Lock(); }
    ~AllocatorLockGuard() { m_Lock.Unlock(); }
    AllocatorLockGuard(const AllocatorLockGuard&) = delete;
    AllocatorLockGuard& operator=(const AllocatorLockGuard&) = delete;

private:
    AllocatorLock& m_Lock;
};
