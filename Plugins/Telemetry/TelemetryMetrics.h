#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Platform/Host/Value.h"

class TelemetryDataManager;
class TelemetryPing;
class TelemetryMetricsSessionMonitor;

// The SDK's face (KWTMetrics): each operation clears the last error and
// forwards to the manager. Main thread.
class TelemetryMetrics {
public:
    using Callback = std::function<void(int)>;

    static bool init() { return initWithFlags(0); }
    static bool initWithFlags(int64_t flags);
    static bool shutdown();
    // Id 0 runs at focus gain (argument 0), id 1 at focus loss (argument 1).
    static bool registerCallback(int32_t id, Callback callback);
    static bool logEvent(const std::string& name);
    static bool logEvent(const std::string& name, const std::string& value);
    static bool logEvent(const std::string& name, const host::Value& parameters);
    static bool logError(const std::string& error, const std::string& message, const std::string* exceptionName);
    static bool logPurchase(const std::string& productId, const std::string& transactionId,
                            const std::string& verificationKey);
};

// The SDK's process-wide state (KWTMetricsManager).
class TelemetryMetricsManager {
public:
    static bool initWithFlags(int64_t flags);
    static bool shutdown();
    static bool registerCallback(int32_t id, TelemetryMetrics::Callback callback);
    static bool logEvent(const std::string& name, const std::string* value, const host::Value* parameters);
    static bool logError(const std::string& error, const std::string& message, const std::string* exceptionName);
    static bool logPurchase(const std::string& productId, const std::string& transactionId,
                            const std::string& verificationKey);
    static void appGainingFocus();
    static void appLosingFocus();
    static void logInternalSessionStartEvents();
    static void logInternalSessionEndEvents();
    static bool isEventReserved(const std::string& name);

    static TelemetryDataManager* dataManager();
    static TelemetryPing* sessionPing();
    static TelemetryMetricsSessionMonitor* sessionMonitor();
    static const std::vector<std::string>& reservedEventNames();
};
