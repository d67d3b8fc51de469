#include "Platform/ScriptRuntime/ThreadPoolTimer.h"

namespace sr {

ThreadPoolTimer::ThreadPoolTimer(std::function<void()> tick, std::chrono::milliseconds due,
                                 std::chrono::milliseconds period)
    : m_Tick(std::move(tick)) {
    if (period.count() <= 0) period = std::chrono::milliseconds(1);
    m_Scheduler = std::thread([this, due, period] { Schedule(due, period); });
}

ThreadPoolTimer::~ThreadPoolTimer() {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stop = true;
    }
    m_Wake.notify_all();
    m_Scheduler.join();
    for (Worker& worker : m_Workers) worker.thread.join();
}

void ThreadPoolTimer::Schedule(std::chrono::milliseconds due, std::chrono::milliseconds period) {
    auto next = std::chrono::steady_clock::now() + due;
    std::unique_lock<std::mutex> lock(m_Mutex);
    while (!m_Wake.wait_until(lock, next, [this] { return m_Stop; })) {
        JoinFinished(lock);
        Worker& worker = m_Workers.emplace_back();
        worker.thread = std::thread([this, &worker] {
            if (m_Tick) m_Tick();
            std::lock_guard<std::mutex> done(m_Mutex);
            worker.done = true;
        });
        next += period;
    }
}

void ThreadPoolTimer::JoinFinished(std::unique_lock<std::mutex>&) {
    for (auto it = m_Workers.begin(); it != m_Workers.end();) {
        if (!it->done) {
            ++it;
            continue;
        }
        it->thread.join();  // it has left its lock section: only its return is left
        it = m_Workers.erase(it);
    }
}

}  // namespace sr
