#pragma once
#include <pthread.h>

// Recursive mutex: the same thread may lock it again.
class Mutex {
public:
    Mutex();
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void Lock();
    void Unlock();
    bool TryLock();
    // True when another thread holds the mutex.
    bool IsLocked();

private:
    pthread_mutex_t m_Mutex;
};

class MutexLock {
public:
    explicit MutexLock(Mutex& m) : m_Mutex(m) { m_Mutex.Lock(); }
    ~MutexLock() { m_Mutex.Unlock(); }
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

private:
    Mutex& m_Mutex;
};
