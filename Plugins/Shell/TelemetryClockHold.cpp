#include "Plugins/Shell/TelemetryClockHold.h"

#include <chrono>

#include "Plugins/Telemetry/TelemetryNetwork.h"

namespace {

// Longer than any request's own time-out: only a request that never ends
// lets time go on.
constexpr std::chrono::seconds kHoldBound{40};

// Never destroyed: a run loop may still wait on it while the process ends.
TelemetryHoldingClock& Holding() {
    static TelemetryHoldingClock* clock = new TelemetryHoldingClock(host::DefaultVirtualClock());
    return *clock;
}

}  // namespace

void TelemetryHoldingClock::waitUntil(uint64_t deadline) {
    if (deadline > m_Inner->now()) TelemetryTasks::waitForTasks(kHoldBound);
    m_Inner->waitUntil(deadline);
}

void HoldVirtualTimeForTelemetry() {
    host::Clock& current = host::GetClock();
    if (&current == &Holding() || !current.isVirtual()) return;
    Holding().setInner(current);
    host::SetClock(&Holding());
}

void ReleaseVirtualTimeHold() {
    if (&host::GetClock() != &Holding()) return;
    host::Clock& previous = Holding().inner();
    host::SetClock(&previous == &host::DefaultVirtualClock() ? nullptr : &previous);
}
