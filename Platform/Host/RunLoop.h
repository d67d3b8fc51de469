#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "Platform/Host/Clock.h"

namespace host {

class DisplayLink;

// The main thread's run loop and main queue. A turn runs the tasks that were
// queued before it began (a task posted during a turn runs on the next one),
// then the timers that are due. A turn with nothing to do waits for the
// display's next refresh and delivers it to the display links: on the
// virtual clock that moves the clock by one refresh period, on the real
// clock it sleeps to the refresh's absolute deadline (refreshes missed while
// busy are dropped, not made up).
class RunLoop {
public:
    using Task = std::function<void()>;
    using TimerId = uint64_t;

    // A null clock means the process clock (GetClock) at each use.
    explicit RunLoop(Clock* clock = nullptr);
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;
    ~RunLoop();

    static RunLoop& main();

    Clock& clock() const;

    void setRefreshRate(double hz);  // refreshes per second, > 0
    double refreshRate() const { return m_RefreshRate; }
    uint64_t refreshPeriod() const;  // nanoseconds, rounded

    // Any thread.
    void post(Task task);
    // 0 (or less) runs the task on the next turn, like post().
    void postAfter(double seconds, Task task);
    TimerId addTimer(double intervalSeconds, bool repeats, Task task);
    void cancelTimer(TimerId id);
    size_t pendingTaskCount() const;

    // Main thread only. Links are not owned.
    void addDisplayLink(DisplayLink* link);
    void removeDisplayLink(DisplayLink* link);
    // Called right before a display link calls its target.
    void setDisplayLinkWillFire(std::function<void(DisplayLink&)> hook);

    // Runs turns until stop().
    void run();
    // Any thread: the loop ends after the task or timer that is running.
    void stop();
    bool isStopped() const;
    // Lets run() go again after a stop.
    void resetStop();

    // One turn; false when stopped.
    bool runTurn();
    // Turns until n more refreshes were delivered and the work they queued
    // ran (or the loop was stopped).
    void runRefreshes(uint64_t n);

    uint64_t refreshCount() const { return m_RefreshCount; }
    // Clock time of the latest refresh (0 before the first).
    uint64_t lastRefreshTime() const { return m_LastRefreshTime; }

private:
    struct Timer {
        TimerId id;
        uint64_t deadline;
        uint64_t interval;
        bool repeats;
        uint64_t order;
        Task task;
    };

    uint64_t refreshDeadline(uint64_t index) const;
    void ensureRefreshBase();
    bool runDueTimers();
    bool hasDueTimers() const;
    // Waits for the next refresh; false when woken early by a post or stop.
    bool waitForRefresh();
    void refresh();
    bool isRealTime() const;

    Clock* m_Clock;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::deque<Task> m_Tasks;
    std::vector<Timer> m_Timers;
    TimerId m_NextTimer = 1;
    uint64_t m_TimerOrder = 0;
    bool m_Stop = false;

    double m_RefreshRate = 60.0;
    bool m_HasRefreshBase = false;
    uint64_t m_RefreshBase = 0;
    uint64_t m_NextRefreshIndex = 1;
    uint64_t m_RefreshCount = 0;
    uint64_t m_LastRefreshTime = 0;

    std::vector<DisplayLink*> m_Links;
    std::function<void(DisplayLink&)> m_WillFire;
};

}  // namespace host
