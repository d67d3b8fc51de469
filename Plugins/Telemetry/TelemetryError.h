#pragma once

#include <atomic>
#include <cstdint>

// The telemetry SDK's process-wide last-error code (KWTError). Any value not
// named here is the HTTP status of the last completed request. A request's
// completion writes it from its own thread: relaxed atomic.
enum TelemetryErrorCode : int64_t {
    kTelemetryErrorNone = 0,
    kTelemetryErrorInvalidArgument = 1,
    kTelemetryErrorAlreadyInitialised = 2,
    kTelemetryErrorNotInitialised = 3,
    kTelemetryErrorNetworkFailure = 4,
    kTelemetryErrorNoFreeRequestSlot = 5,
    kTelemetryErrorGameNotRegistered = 7,
};

class TelemetryError {
public:
    static int64_t lastError() { return s_Last.load(std::memory_order_relaxed); }
    static void setLastError(int64_t code) { s_Last.store(code, std::memory_order_relaxed); }

private:
    static inline std::atomic<int64_t> s_Last{0};
};
