#pragma once
#include <cstdint>
#include <functional>

namespace host {

class RunLoop;

// Calls its target on the run loop's display refreshes: it counts the
// refreshes it sees while not paused and fires on every frameInterval-th of
// them. Refreshes that arrive while it is paused are dropped, so a target
// that pauses the link until its frame has run never has two frames waiting.
class DisplayLink {
public:
    using Target = std::function<void(DisplayLink&)>;

    explicit DisplayLink(Target target);
    DisplayLink(const DisplayLink&) = delete;
    DisplayLink& operator=(const DisplayLink&) = delete;
    ~DisplayLink();

    void addToRunLoop(RunLoop& loop);
    // Leaves the run loop for good; the target is never called again.
    void invalidate();

    // Values below 1 are ignored. A change starts the count afresh.
    void setFrameInterval(int interval);
    int frameInterval() const { return m_Interval; }

    void setPaused(bool paused) { m_Paused = paused; }
    bool isPaused() const { return m_Paused; }

    // Clock time of the refresh of the latest fire; the refresh period.
    uint64_t timestamp() const { return m_Timestamp; }
    uint64_t duration() const { return m_Duration; }
    uint64_t fireCount() const { return m_Fires; }
    uint64_t droppedCount() const { return m_Dropped; }

private:
    friend class RunLoop;
    // The run loop's side: count one refresh (true when it is a firing one),
    // then fire.
    bool countRefresh();
    void fire(uint64_t timestamp, uint64_t duration);

    Target m_Target;
    RunLoop* m_Loop = nullptr;
    bool m_Invalid = false;
    bool m_Paused = false;
    int m_Interval = 1;
    uint64_t m_Ticks = 0;
    uint64_t m_Fires = 0;
    uint64_t m_Dropped = 0;
    uint64_t m_Timestamp = 0;
    uint64_t m_Duration = 0;
};

}  // namespace host
