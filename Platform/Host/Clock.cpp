#include "Platform/Host/Clock.h"

#include <time.h>

#include <cerrno>

namespace host {
namespace {

std::atomic<Clock*>& ClockSlot() {
    static std::atomic<Clock*> slot{nullptr};
    return slot;
}

}  // namespace

void VirtualClock::waitUntil(uint64_t deadline) {
    uint64_t current = m_Now.load(std::memory_order_acquire);
    while (current < deadline && !m_Now.compare_exchange_weak(current, deadline, std::memory_order_acq_rel)) {
    }
}

uint64_t RealClock::now() const {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
}

void RealClock::waitUntil(uint64_t deadline) {
    timespec ts;
    ts.tv_sec = static_cast<time_t>(deadline / 1000000000ull);
    ts.tv_nsec = static_cast<long>(deadline % 1000000000ull);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
}

VirtualClock& DefaultVirtualClock() {
    static VirtualClock clock;
    return clock;
}

RealClock& DefaultRealClock() {
    static RealClock clock;
    return clock;
}

Clock& GetClock() {
    Clock* c = ClockSlot().load(std::memory_order_acquire);
    return c ? *c : DefaultVirtualClock();
}

void SetClock(Clock* clock) { ClockSlot().store(clock, std::memory_order_release); }

uint64_t AbsoluteTime() { return GetClock().now(); }

Timebase GetTimebase() { return Timebase{1, 1}; }

}  // namespace host
