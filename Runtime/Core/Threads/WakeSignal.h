#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>

// Wakes loops that poll for work another thread finishes. A waiter notes
// the count, checks what it waits for, and only then waits: a notification
// that comes in between ends the wait at once, so none is missed. The
// waiter's poll interval stays as the longest wait, for work whose end
// nobody announces.
class WakeSignal {
public:
    uint64_t Count() const;
    // Every waiter wakes.
    void Notify();
    // Until the count is no longer `seen`, at most `maxSeconds`. False when
    // the time ran out.
    bool WaitFor(uint64_t seen, double maxSeconds);

private:
    mutable std::mutex m_Mutex;
    std::condition_variable m_Changed;
    uint64_t m_Count = 0;
};

// The loading threads' signal: the preload thread, the persistent manager
// and the main thread notify it whenever a load moves on (an object read or
// integrated, an operation waiting for its integration or finished).
WakeSignal& GetLoadingWakeSignal();
