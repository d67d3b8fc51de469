#pragma once
#include <semaphore.h>

// Counting semaphore, created with count 0. Failures are logged.
class Semaphore {
public:
    Semaphore();
    ~Semaphore();
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    void Signal();
    void WaitForSignal();
    void Reset();  // destroy and create again at count 0

private:
    void Create();
    void Destroy();
    sem_t m_Semaphore;
};
