#include "Plugins/Analytics/AnalyticsRelay.h"

#include <mutex>
#include <utility>
#include <vector>

#include "Plugins/Analytics/AnalyticsServices.h"
#include "Plugins/Bridge/PluginSettings.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "Plugins/Telemetry/TelemetryMetrics.h"
#include "Plugins/Telemetry/TelemetryRegistration.h"

namespace {

constexpr const char* kTelemetryGameId = "0000000001";
constexpr int64_t kTelemetryFlags = 1;  // the "Metrics" channel muted, every feature on

struct RelayState {
    bool gateOpen = false;
    bool startWaiting = false;
    std::vector<std::string> pendingKeys;
    std::vector<std::string> pendingValues;
    std::vector<std::pair<std::string, host::Value>> sets;
};

RelayState s_Relay;

std::recursive_mutex& TelemetryLock() {
    static std::recursive_mutex lock;
    return lock;
}

host::Value TakePending() {
    host::Value params = host::Value::MakeDictionary();
    for (size_t i = 0; i < s_Relay.pendingKeys.size(); ++i)
        params.set(s_Relay.pendingKeys[i], host::Value::String(s_Relay.pendingValues[i]));  // a later value wins
    s_Relay.pendingKeys.clear();
    s_Relay.pendingValues.clear();
    return params;
}

bool IdentifierCallback(std::string& identifier, bool& trackingLimited) {
    const AdvertisingIdentifierSource& source = CurrentAdvertisingIdentifierSource();
    if (!s_Relay.gateOpen || !source) return false;
    AdvertisingIdentifier ad = source();
    if (!ad.trackingEnabled) return false;
    identifier = ad.identifier;
    trackingLimited = false;
    return true;
}

void RunStart() {
    std::string version = plugins::PluginSettings::shared().get(plugins::kSettingAppVersion);
    if (!version.empty()) GetEventAnalyticsService().setAppVersion(version);
    std::string key = plugins::PluginSettings::shared().get(plugins::kSettingAnalyticsAppId);
    if (!key.empty()) {
        GetEventAnalyticsService().setSecureTransportEnabled();
        GetEventAnalyticsService().startSession(key);
    }
    TelemetryRegistration::registerGameId(kTelemetryGameId, &IdentifierCallback);
    std::lock_guard<std::recursive_mutex> lock(TelemetryLock());
    TelemetryMetrics::initWithFlags(kTelemetryFlags);
}

}  // namespace

bool AnalyticsGateOpen() { return s_Relay.gateOpen; }

void relayLogEvent(const std::string& name, const host::Value* parameters) {
    if (!s_Relay.gateOpen) return;
    if (parameters)
        GetEventAnalyticsService().logEvent(name, *parameters);
    else
        GetEventAnalyticsService().logEvent(name);
    std::lock_guard<std::recursive_mutex> lock(TelemetryLock());
    if (parameters)
        TelemetryMetrics::logEvent(name, *parameters);
    else
        TelemetryMetrics::logEvent(name);
}

void analyticsFlushParameterSets() {
    std::vector<std::pair<std::string, host::Value>> sets;
    sets.swap(s_Relay.sets);
    for (const auto& [name, params] : sets) relayLogEvent(name, &params);
}

void attributionConfigure() {
    if (!s_Relay.gateOpen) return;
    GetAttributionService().setDeveloperKey(plugins::PluginSettings::shared().get(plugins::kSettingAttributionDevKey));
    GetAttributionService().setAppId(plugins::PluginSettings::shared().get(plugins::kSettingAttributionAppId));
}

void ResetAnalyticsRelayForTesting() {
    s_Relay = RelayState();
    GetEventAnalyticsService().clear();
    GetAttributionService().clear();
    SetAdvertisingIdentifierSource(nullptr);
}

extern "C" {

void analyticsSetBlocked(int32_t blocked) {
    s_Relay.gateOpen = blocked == 0;
    if (s_Relay.gateOpen && s_Relay.startWaiting) {
        s_Relay.startWaiting = false;
        RunStart();
    }
}

int32_t analyticsIsBlocked() { return s_Relay.gateOpen ? 0 : 1; }

void analyticsStart() {
    if (!s_Relay.gateOpen) {
        s_Relay.startWaiting = true;  // runs when the gate opens
        return;
    }
    RunStart();
}

int32_t analyticsIdentity(int32_t value) { return value; }

void analyticsAddParameter(const char* key, const char* value) {
    if (!s_Relay.gateOpen) return;
    s_Relay.pendingKeys.push_back(plugins::PluginText(key));
    s_Relay.pendingValues.push_back(plugins::PluginText(value));
}

void analyticsLogEvent(const char* name) { relayLogEvent(plugins::PluginText(name), nullptr); }

void analyticsLogEventWithParameters(const char* name) {
    host::Value params = TakePending();
    relayLogEvent(plugins::PluginText(name), &params);
}

void analyticsStoreParameterSet(const char* name) {
    host::Value params = TakePending();
    if (!s_Relay.gateOpen) return;
    std::string key = plugins::PluginText(name);
    for (auto& [setName, setParams] : s_Relay.sets) {
        if (setName == key) {
            setParams = std::move(params);
            return;
        }
    }
    s_Relay.sets.emplace_back(std::move(key), std::move(params));
}

int32_t analyticsSetCustomKey(const char* key, const char* value) {
    if (!s_Relay.gateOpen) return 0;
    return TelemetryRegistration::registerKey(plugins::PluginText(key), plugins::PluginText(value)) ? 1 : 0;
}

char* analyticsGetEmptyString() { return plugins::CopyPluginText(std::string()); }

void attributionStartTracking() { attributionConfigure(); }

void attributionTrackEvent(const char* name, const char* value) {
    if (!s_Relay.gateOpen) return;
    GetAttributionService().trackEvent(plugins::PluginText(name), plugins::PluginText(value));
}

void analyticsSetUserAttribute(const char*, const char*, int32_t) {}
void analyticsReservedPair(const char*, const char*) {}
void analyticsReservedSingle(const char*) {}

}  // extern "C"
