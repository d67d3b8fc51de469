#include "Platform/Host/RunLoop.h"

#include <cstdlib>

#include "Platform/Host/PlatformException.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "Platform/Host/DisplayLink.h"

namespace host {

namespace {
// A platform exception that escapes a callback reaches the uncaught-exception
// handler, and the process ends as the platform ends it.
template<class F>
void RunGuarded(F& task) {
    try {
        task();
    } catch (const PlatformException& e) {
        DeliverUncaughtException(e);
        std::abort();
    }
}
}  // namespace

namespace {

uint64_t SecondsToNanoseconds(double seconds) {
    if (!(seconds > 0)) return 0;
    return static_cast<uint64_t>(std::llround(seconds * 1e9));
}

}  // namespace

RunLoop::RunLoop(Clock* clock) : m_Clock(clock) {}

RunLoop::~RunLoop() {
    for (DisplayLink* link : std::vector<DisplayLink*>(m_Links)) link->invalidate();
}

RunLoop& RunLoop::main() {
    static RunLoop loop;
    return loop;
}

Clock& RunLoop::clock() const { return m_Clock ? *m_Clock : GetClock(); }

bool RunLoop::isRealTime() const { return !clock().isVirtual(); }

void RunLoop::setRefreshRate(double hz) {
    if (!(hz > 0)) return;
    if (m_HasRefreshBase) {
        // Re-anchor at the latest refresh so the new period starts from there.
        m_RefreshBase = m_LastRefreshTime ? m_LastRefreshTime : clock().now();
        m_NextRefreshIndex = 1;
    }
    m_RefreshRate = hz;
}

uint64_t RunLoop::refreshPeriod() const { return SecondsToNanoseconds(1.0 / m_RefreshRate); }

uint64_t RunLoop::refreshDeadline(uint64_t index) const {
    // Computed from the base each time, so rounding never drifts.
    return m_RefreshBase + static_cast<uint64_t>(std::llround(static_cast<double>(index) * 1e9 / m_RefreshRate));
}

void RunLoop::ensureRefreshBase() {
    if (m_HasRefreshBase) return;
    m_HasRefreshBase = true;
    m_RefreshBase = clock().now();
    m_NextRefreshIndex = 1;
}

void RunLoop::post(Task task) {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Tasks.push_back(std::move(task));
    }
    m_Wake.notify_all();
}

void RunLoop::postAfter(double seconds, Task task) {
    if (SecondsToNanoseconds(seconds) == 0) {
        post(std::move(task));
        return;
    }
    addTimer(seconds, false, std::move(task));
}

RunLoop::TimerId RunLoop::addTimer(double intervalSeconds, bool repeats, Task task) {
    uint64_t interval = SecondsToNanoseconds(intervalSeconds);
    // A repeating timer needs a period; one refresh is the finest the loop sees.
    if (repeats && interval == 0) interval = refreshPeriod();
    uint64_t now = clock().now();
    TimerId id;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        id = m_NextTimer++;
        m_Timers.push_back(Timer{id, now + interval, interval, repeats, m_TimerOrder++, std::move(task)});
    }
    m_Wake.notify_all();
    return id;
}

void RunLoop::cancelTimer(TimerId id) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Timers.erase(std::remove_if(m_Timers.begin(), m_Timers.end(), [id](const Timer& t) { return t.id == id; }),
                   m_Timers.end());
}

bool RunLoop::hasDueTimers() const {
    uint64_t now = clock().now();
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const Timer& t : m_Timers)
        if (t.deadline <= now) return true;
    return false;
}

size_t RunLoop::pendingTaskCount() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Tasks.size();
}

void RunLoop::addDisplayLink(DisplayLink* link) {
    if (std::find(m_Links.begin(), m_Links.end(), link) == m_Links.end()) m_Links.push_back(link);
}

void RunLoop::removeDisplayLink(DisplayLink* link) {
    m_Links.erase(std::remove(m_Links.begin(), m_Links.end(), link), m_Links.end());
}

void RunLoop::setDisplayLinkWillFire(std::function<void(DisplayLink&)> hook) { m_WillFire = std::move(hook); }

void RunLoop::stop() {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stop = true;
    }
    m_Wake.notify_all();
}

bool RunLoop::isStopped() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Stop;
}

void RunLoop::resetStop() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Stop = false;
}

void RunLoop::run() {
    while (runTurn()) {
    }
}

bool RunLoop::runDueTimers() {
    uint64_t now = clock().now();
    std::vector<Timer> due;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const Timer& t : m_Timers)
            if (t.deadline <= now) due.push_back(t);
    }
    if (due.empty()) return false;
    std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
        return a.deadline != b.deadline ? a.deadline < b.deadline : a.order < b.order;
    });
    bool ran = false;
    for (const Timer& t : due) {
        if (isStopped()) break;
        {
            // Skip a timer cancelled by an earlier callback of this turn, and
            // reschedule a repeating one before its callback may cancel it.
            std::lock_guard<std::mutex> lock(m_Mutex);
            auto it = std::find_if(m_Timers.begin(), m_Timers.end(), [&](const Timer& x) { return x.id == t.id; });
            if (it == m_Timers.end()) continue;
            if (t.repeats) {
                while (it->deadline <= now) it->deadline += it->interval;
            } else {
                m_Timers.erase(it);
            }
        }
        ran = true;
        if (t.task) RunGuarded(t.task);
    }
    return ran;
}

bool RunLoop::waitForRefresh() {
    ensureRefreshBase();
    uint64_t deadline = refreshDeadline(m_NextRefreshIndex);
    Clock& c = clock();
    if (!isRealTime()) {
        c.waitUntil(deadline);
        return true;
    }
    if (&c != &DefaultRealClock()) {
        // A real clock of the caller's: it knows how to sleep, posts wait.
        c.waitUntil(deadline);
        return true;
    }
    std::unique_lock<std::mutex> lock(m_Mutex);
    uint64_t wakeAt = deadline;
    for (const Timer& t : m_Timers) wakeAt = std::min(wakeAt, t.deadline);
    auto until = std::chrono::steady_clock::time_point(std::chrono::nanoseconds(wakeAt));
    m_Wake.wait_until(lock, until, [&] { return m_Stop || !m_Tasks.empty(); });
    return !m_Stop && m_Tasks.empty() && c.now() >= deadline;
}

void RunLoop::refresh() {
    ensureRefreshBase();
    if (isRealTime()) {
        uint64_t now = clock().now();
        while (refreshDeadline(m_NextRefreshIndex + 1) <= now) ++m_NextRefreshIndex;
    }
    m_LastRefreshTime = refreshDeadline(m_NextRefreshIndex);
    ++m_NextRefreshIndex;
    ++m_RefreshCount;
    uint64_t period = refreshPeriod();
    for (DisplayLink* link : std::vector<DisplayLink*>(m_Links)) {
        if (std::find(m_Links.begin(), m_Links.end(), link) == m_Links.end()) continue;
        if (!link->countRefresh()) continue;
        if (m_WillFire) m_WillFire(*link);
        if (isStopped()) return;
        if (std::find(m_Links.begin(), m_Links.end(), link) == m_Links.end()) continue;
        link->fire(m_LastRefreshTime, period);
        if (isStopped()) return;
    }
}

bool RunLoop::runTurn() {
    std::deque<Task> tasks;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Stop) return false;
        tasks.swap(m_Tasks);
    }
    bool ran = false;
    while (!tasks.empty()) {
        if (isStopped()) {
            // Whatever was not reached stays queued, in order.
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Tasks.insert(m_Tasks.begin(), std::make_move_iterator(tasks.begin()),
                           std::make_move_iterator(tasks.end()));
            return false;
        }
        Task task = std::move(tasks.front());
        tasks.pop_front();
        ran = true;
        if (task) RunGuarded(task);
    }
    if (isStopped()) return false;
    if (runDueTimers()) ran = true;
    if (isStopped()) return false;
    if (ran) {
        // On the real clock a busy loop still owes the display its refresh.
        if (isRealTime()) {
            ensureRefreshBase();
            if (clock().now() >= refreshDeadline(m_NextRefreshIndex)) refresh();
        }
        return !isStopped();
    }
    if (waitForRefresh()) refresh();
    return !isStopped();
}

void RunLoop::runRefreshes(uint64_t n) {
    uint64_t target = m_RefreshCount + n;
    while (!isStopped() && m_RefreshCount < target)
        if (!runTurn()) return;
    // Let the work the last refresh queued or made due run, without a
    // further refresh.
    while (!isStopped() && (pendingTaskCount() > 0 || hasDueTimers()))
        if (!runTurn()) return;
}

}  // namespace host
