#pragma once
#include <atomic>
#include <cstdint>

namespace host {

// Absolute time in nanoseconds; the timebase converting it to nanoseconds is
// {1, 1}.
struct Timebase {
    uint32_t numerator = 1;
    uint32_t denominator = 1;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual uint64_t now() const = 0;
    // Returns at the deadline or later: the real clock sleeps, the virtual
    // one jumps there.
    virtual void waitUntil(uint64_t deadline) = 0;
    virtual bool isVirtual() const = 0;
};

// Moves only when told (the run loop moves it one refresh per display tick),
// so a run lasts no wall time and gives the same times on every machine.
// Starts at one second so that a reading of 0 never means "not started".
class VirtualClock final : public Clock {
public:
    static constexpr uint64_t kStart = 1000000000ull;

    explicit VirtualClock(uint64_t start = kStart) : m_Now(start) {}
    uint64_t now() const override { return m_Now.load(std::memory_order_acquire); }
    void waitUntil(uint64_t deadline) override;
    bool isVirtual() const override { return true; }
    void advance(uint64_t nanoseconds) { m_Now.fetch_add(nanoseconds, std::memory_order_acq_rel); }
    void set(uint64_t nanoseconds) { m_Now.store(nanoseconds, std::memory_order_release); }

private:
    std::atomic<uint64_t> m_Now;
};

// CLOCK_MONOTONIC; waits sleep to absolute deadlines, so lateness does not
// accumulate.
class RealClock final : public Clock {
public:
    uint64_t now() const override;
    void waitUntil(uint64_t deadline) override;
    bool isVirtual() const override { return false; }
};

// The process clock: a virtual clock unless replaced. SetClock(nullptr)
// restores the built-in virtual clock. The clock is not owned.
Clock& GetClock();
void SetClock(Clock* clock);
VirtualClock& DefaultVirtualClock();
RealClock& DefaultRealClock();

// The absolute time of the process clock and its timebase.
uint64_t AbsoluteTime();
Timebase GetTimebase();

}  // namespace host
