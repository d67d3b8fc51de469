#include "Runtime/Core/Threads/WakeSignal.h"

#include <chrono>
#include <new>

uint64_t WakeSignal::Count() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Count;
}

void WakeSignal::Notify() {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        ++m_Count;
    }
    m_Changed.notify_all();
}

bool WakeSignal::WaitFor(uint64_t seen, double maxSeconds) {
    std::unique_lock<std::mutex> lock(m_Mutex);
    return m_Changed.wait_for(lock, std::chrono::duration<double>(maxSeconds), [&] { return m_Count != seen; });
}

WakeSignal& GetLoadingWakeSignal() {
    // Never destroyed: loading threads may still notify while static
    // destruction runs.
    alignas(WakeSignal) static unsigned char storage[sizeof(WakeSignal)];
    static WakeSignal* signal = new (storage) WakeSignal;
    return *signal;
}
