#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Platform/Host/Value.h"

// The outside services the relay feeds, as recording fakes: the host has no
// event-analytics or attribution service, so each call is kept as a line
// ("logEvent jump {"coins":"3"}") for the tests and the run summary to read.
// Fire-and-forget, main thread.
class RecordingService {
public:
    void record(std::string line) { m_Calls.push_back(std::move(line)); }
    const std::vector<std::string>& calls() const { return m_Calls; }
    void clear() { m_Calls.clear(); }

private:
    std::vector<std::string> m_Calls;
};

class EventAnalyticsService : public RecordingService {
public:
    void setAppVersion(const std::string& version) { record("setAppVersion " + version); }
    void setSecureTransportEnabled() { record("setSecureTransportEnabled"); }
    void startSession(const std::string& key) { record("startSession " + key); }
    void logEvent(const std::string& name) { record("logEvent " + name); }
    void logEvent(const std::string& name, const host::Value& parameters);
    void configure() { record("configure"); }
    void setUserProperty(const std::string& name, const std::string& value) {
        record("setUserProperty " + name + " " + value);
    }
};

class AttributionService : public RecordingService {
public:
    void setDeveloperKey(const std::string& key) { record("setDeveloperKey " + key); }
    void setAppId(const std::string& id) { record("setAppId " + id); }
    void trackEvent(const std::string& name, const std::string& value) { record("trackEvent " + name + " " + value); }
};

EventAnalyticsService& GetEventAnalyticsService();
AttributionService& GetAttributionService();

// The platform's advertising identifier, when the platform has one: the
// identifier and whether tracking is enabled. The host has none (null).
struct AdvertisingIdentifier {
    std::string identifier;
    bool trackingEnabled = false;
};
using AdvertisingIdentifierSource = std::function<AdvertisingIdentifier()>;
void SetAdvertisingIdentifierSource(AdvertisingIdentifierSource source);
const AdvertisingIdentifierSource& CurrentAdvertisingIdentifierSource();
