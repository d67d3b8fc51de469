#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/Host/Value.h"

struct TelemetryDebugChannel;

// The event store and envelope renderer (KWTEvent). Each instance keeps its
// own records; the reserved envelope keys and the custom pairs are shared
// by every instance. A record is a dictionary: "e" (lower-cased name), "t"
// and "ts" (wall clock and uptime in ms), "p" (the value or the parameters
// with lower-cased keys). Main thread.
class TelemetryEvent {
public:
    using Records = host::Value::Array;

    TelemetryEvent();

    bool eventsRegistered() const { return !m_EventData.empty(); }
    bool registerEvent(const std::string& name, TelemetryDebugChannel* channel);
    bool registerEvent(const std::string& name, const std::string& value, TelemetryDebugChannel* channel);
    // Parameters: a dictionary of texts.
    bool registerEvent(const std::string& name, const host::Value& parameters, TelemetryDebugChannel* channel);
    void clearEvents() { m_EventData.clear(); }
    Records getEventData() const { return m_EventData; }
    void overrideEventData(const Records& records) { m_EventData = records; }
    const Records& eventData() const { return m_EventData; }

    // Accepted for a non-empty key and value whose key is not reserved;
    // stored under the lower-cased key. False (last error 1) otherwise.
    bool setCustomEventData(const std::string& key, const std::string& value);
    static void clearCustomEventData();
    static bool registerReservedKeyList(const std::vector<std::string>& keys);
    static bool isKeyReserved(const std::string& key);
    static std::vector<std::string> reservedKeyList();
    static host::Value customEventData();
    static void generateReservedKeyList();

    // The envelope's compact JSON: the reserved keys in their order, the
    // custom pairs, then the additional data (each replacing a key of the
    // same name). None without a session identifier.
    std::optional<std::string> generateEventData(const std::string& gameId, const host::Value* additionalData,
                                                 const std::string* sessionPostfix) const;

private:
    bool append(const std::string& name, std::optional<host::Value> payload);
    Records m_EventData;
};

std::string TelemetryLower(std::string text);
