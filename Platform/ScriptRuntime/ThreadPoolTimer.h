#pragma once
// A timer whose ticks run on worker threads: the first after the due time,
// then one every period. Ticks are not serialised: a tick that outlasts the
// period runs beside the next. The destructor stops the timer and waits for
// the ticks that are running.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

namespace sr {

class ThreadPoolTimer {
public:
    ThreadPoolTimer(std::function<void()> tick, std::chrono::milliseconds due, std::chrono::milliseconds period);
    ~ThreadPoolTimer();
    ThreadPoolTimer(const ThreadPoolTimer&) = delete;
    ThreadPoolTimer& operator=(const ThreadPoolTimer&) = delete;

private:
    struct Worker {
        std::thread thread;
        bool done = false;
    };
    void Schedule(std::chrono::milliseconds due, std::chrono::milliseconds period);
    void JoinFinished(std::unique_lock<std::mutex>& lock);

    std::function<void()> m_Tick;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_Stop = false;
    std::list<Worker> m_Workers;
    std::thread m_Scheduler;
};

}  // namespace sr
