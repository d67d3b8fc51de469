#pragma once

#include "Platform/Host/Clock.h"

// While a telemetry request is out, a headless run's virtual clock stands
// still: the run waits (in real time, at most a bound per refresh) for the
// answer to be queued, so that uploads, pings and their time-outs fall at
// the same virtual times on every machine. The real clock is left alone.
class TelemetryHoldingClock final : public host::Clock {
public:
    explicit TelemetryHoldingClock(host::Clock& inner) : m_Inner(&inner) {}
    uint64_t now() const override { return m_Inner->now(); }
    void waitUntil(uint64_t deadline) override;
    bool isVirtual() const override { return true; }
    host::Clock& inner() const { return *m_Inner; }
    void setInner(host::Clock& inner) { m_Inner = &inner; }

private:
    host::Clock* m_Inner;
};

// Puts the holding clock in front of the process clock when that is
// virtual; the release puts the process clock back.
void HoldVirtualTimeForTelemetry();
void ReleaseVirtualTimeHold();
