#include "Plugins/Telemetry/TelemetryMetrics.h"

#include <memory>

#include "Platform/Host/HostLog.h"
#include "Plugins/Telemetry/TelemetryDataManager.h"
#include "Plugins/Telemetry/TelemetryError.h"
#include "Plugins/Telemetry/TelemetryEvent.h"
#include "Plugins/Telemetry/TelemetryLogging.h"
#include "Plugins/Telemetry/TelemetryMetricsProperties.h"
#include "Plugins/Telemetry/TelemetryPing.h"
#include "Plugins/Telemetry/TelemetryQueries.h"
#include "Plugins/Telemetry/TelemetryRegistration.h"
#include "Plugins/Telemetry/TelemetrySession.h"

// Turns the session's reports into the manager's focus changes.
class TelemetryMetricsSessionMonitor : public TelemetrySessionEventProtocol {
public:
    TelemetryMetricsSessionMonitor() { TelemetrySession::registerInterest(this); }
    ~TelemetryMetricsSessionMonitor() { TelemetrySession::unregisterInterest(this); }
    void sessionEventChangedToForeGround(const host::Notification*) override { TelemetryMetricsManager::appGainingFocus(); }
    void sessionEventChangedToBackGround(const host::Notification*) override { TelemetryMetricsManager::appLosingFocus(); }
};

namespace {

struct ManagerState {
    std::unique_ptr<TelemetryDataManager> dataManager;
    std::unique_ptr<TelemetryPing> ping;
    std::unique_ptr<TelemetryMetricsSessionMonitor> monitor;
    std::vector<std::string> reserved;
    std::map<int32_t, TelemetryMetrics::Callback> callbacks;
};

// Left alive at the process's end: destroyed, its objects would lose the
// focus again and reach the host's objects (notification centre, run loop,
// user defaults) that are gone by then. A period the process did not end is
// restored from "active.data" at the next start.
ManagerState& s_State = *new ManagerState;

TelemetryDebugChannel* Channel() { return s_State.dataManager ? s_State.dataManager->debugChannel() : nullptr; }

bool NotInitialised() {
    TelemetryError::setLastError(kTelemetryErrorNotInitialised);
    return false;
}

bool Refuse(const char* message, const std::string& argument = std::string()) {
    TelemetryLogToChannel(Channel(), message, argument);
    TelemetryError::setLastError(kTelemetryErrorInvalidArgument);
    return false;
}

void RunCallback(int32_t id) {
    auto it = s_State.callbacks.find(id);
    if (it != s_State.callbacks.end() && it->second) it->second(id);
}

bool Cleared() {
    TelemetryError::setLastError(kTelemetryErrorNone);
    return true;
}

}  // namespace

bool TelemetryMetrics::initWithFlags(int64_t flags) { return Cleared() && TelemetryMetricsManager::initWithFlags(flags); }
bool TelemetryMetrics::shutdown() { return Cleared() && TelemetryMetricsManager::shutdown(); }
bool TelemetryMetrics::registerCallback(int32_t id, Callback callback) {
    return Cleared() && TelemetryMetricsManager::registerCallback(id, std::move(callback));
}
bool TelemetryMetrics::logEvent(const std::string& name) {
    return Cleared() && TelemetryMetricsManager::logEvent(name, nullptr, nullptr);
}
bool TelemetryMetrics::logEvent(const std::string& name, const std::string& value) {
    return Cleared() && TelemetryMetricsManager::logEvent(name, &value, nullptr);
}
bool TelemetryMetrics::logEvent(const std::string& name, const host::Value& parameters) {
    return Cleared() && TelemetryMetricsManager::logEvent(name, nullptr, &parameters);
}
bool TelemetryMetrics::logError(const std::string& error, const std::string& message, const std::string* exceptionName) {
    return Cleared() && TelemetryMetricsManager::logError(error, message, exceptionName);
}
bool TelemetryMetrics::logPurchase(const std::string& productId, const std::string& transactionId,
                                   const std::string& verificationKey) {
    return Cleared() && TelemetryMetricsManager::logPurchase(productId, transactionId, verificationKey);
}

bool TelemetryMetricsManager::initWithFlags(int64_t flags) {
    if (s_State.dataManager) {
        TelemetryLogToChannel(Channel(), "The metrics library has already been initialised, this request will be ignored");
        TelemetryError::setLastError(kTelemetryErrorAlreadyInitialised);
        return false;
    }
    TelemetryMetricsProperties::setBehaviour(flags);
    std::string destination = TelemetryMetricsProperties::getServerAddress();
    s_State.dataManager = std::make_unique<TelemetryDataManager>(destination, flags);
    if (!TelemetryRegistration::instance().gameId()) {
        TelemetryLogToChannel(Channel(),
                              "Attempting to initialise the metrics library before the application has successfully called "
                              "[KWTRegistration registerGameId:withIdentifierBlock:");
        TelemetryError::setLastError(kTelemetryErrorGameNotRegistered);
        s_State.dataManager.reset();  // a failed start leaves the library uninitialised
        return false;
    }
    s_State.reserved = {"initialboot", "update", "sessionended", "inapppurchasecompleted"};
    s_State.ping = std::make_unique<TelemetryPing>(Channel(), destination, flags, *s_State.dataManager);
    TelemetryLogToChannel(Channel(), "Metrics library initialised.  Version %@ with bundle number %d",
                          TelemetryVersion::number(), TelemetryVersion::bundle());
    // One line a person reads in the host's log (the channel above starts
    // muted in the game).
    host::HostLog("telemetry: session opened, envelopes go to %s",
                  destination.empty() ? "no destination (they stay in the cache)" : ("\"" + destination + "\"").c_str());
    s_State.monitor = std::make_unique<TelemetryMetricsSessionMonitor>();  // gains the focus at once
    return true;
}

bool TelemetryMetricsManager::shutdown() {
    if (!s_State.dataManager) return NotInitialised();
    s_State.monitor.reset();  // loses the focus: the period's events are flushed
    TelemetryTasks::completeAllTasks();
    TelemetryLogging::closeLogChannel(Channel(), (TelemetryMetricsProperties::behaviour() & kTelemetryFlagDeleteLogOnShutdown) != 0);
    s_State.dataManager.reset();
    s_State.ping.reset();
    s_State.callbacks.clear();
    return true;
}

bool TelemetryMetricsManager::registerCallback(int32_t id, TelemetryMetrics::Callback callback) {
    if (callback)
        s_State.callbacks[id] = std::move(callback);
    else
        s_State.callbacks.erase(id);
    return true;
}

bool TelemetryMetricsManager::logEvent(const std::string& name, const std::string* value, const host::Value* parameters) {
    if (!s_State.dataManager) return NotInitialised();
    if (isEventReserved(name)) return Refuse("Attempting to log an event using a reserved event name (%@)", name);
    TelemetryEvent& events = s_State.dataManager->events();
    bool ok = value ? events.registerEvent(name, *value, Channel())
              : parameters ? events.registerEvent(name, *parameters, Channel())
                           : events.registerEvent(name, Channel());
    if (!ok) return false;
    s_State.dataManager->newEventLogged();
    if (value)
        TelemetryLogToChannel(Channel(), "Logged event '%@' with value '%@'", name, *value);
    else if (parameters)
        TelemetryLogToChannel(Channel(), "Logged event '%@' with parameters '%@'", name,
                              TelemetryJson::convertToJSONRepresentation(*parameters).value_or(""));
    else
        TelemetryLogToChannel(Channel(), "Logged event '%@'", name);
    return true;
}

bool TelemetryMetricsManager::logError(const std::string& error, const std::string& message,
                                       const std::string* exceptionName) {
    if (!s_State.dataManager) return NotInitialised();
    if (error.empty()) return Refuse("A null or 0 length error name has been passed");
    if (message.empty()) return Refuse("A null or 0 length message has been passed");
    if (!exceptionName) return Refuse("A null exception has been passed");
    if (isEventReserved(error)) return Refuse("Attempting to log an error using a reserved error name (%@)", error);
    host::Value params = host::Value::MakeDictionary();
    params.set("error", host::Value::String(TelemetryLower(error)));
    params.set("msg", host::Value::String(message));
    params.set("exp", host::Value::String(*exceptionName));
    if (!s_State.dataManager->events().registerEvent("error", params, Channel())) return false;
    s_State.dataManager->newEventLogged();
    TelemetryLogToChannel(Channel(), "Logged error '%@'", error);
    return true;
}

bool TelemetryMetricsManager::logPurchase(const std::string& productId, const std::string& transactionId,
                                          const std::string& verificationKey) {
    if (!s_State.dataManager) return NotInitialised();
    if (productId.empty()) return Refuse("A null or 0 length product ID has been passed");
    if (transactionId.empty()) return Refuse("A null or 0 length transaction ID has been passed");
    if (verificationKey.empty())
        TelemetryLogToChannel(Channel(), "Warning - A purchase has been logged without a valid Verification Key");
    host::Value params = host::Value::MakeDictionary();
    params.set("itemid", host::Value::String(productId));
    params.set("transactionid", host::Value::String(transactionId));
    params.set("verification", host::Value::String(verificationKey));
    if (!s_State.dataManager->events().registerEvent("inapppurchasecompleted", params, Channel())) return false;
    s_State.dataManager->newEventLogged();
    TelemetryLogToChannel(Channel(), "Logged '%@' purchase with the transaction ID '%@':", productId, transactionId);
    return true;
}

void TelemetryMetricsManager::appGainingFocus() {
    if (!s_State.dataManager) return;
    s_State.dataManager->appGainingFocus();
    if (s_State.ping) s_State.ping->appGainingFocus();
    logInternalSessionStartEvents();
    RunCallback(0);
}

void TelemetryMetricsManager::appLosingFocus() {
    if (!s_State.dataManager) return;
    RunCallback(1);
    logInternalSessionEndEvents();
    s_State.dataManager->appLosingFocus();
    if (s_State.ping) s_State.ping->appLosingFocus();
}

void TelemetryMetricsManager::logInternalSessionStartEvents() {
    int64_t flags = TelemetryMetricsProperties::behaviour();
    if (flags & kTelemetryFlagNoSessionEvents) return;
    TelemetryEvent& events = s_State.dataManager->events();
    bool first = TelemetrySession::initialSession();
    if (first && !(flags & kTelemetryFlagNoInitialBoot)) events.registerEvent("initialboot", Channel());
    if (first || TelemetrySession::updatedSession()) events.registerEvent("update", Channel());
}

void TelemetryMetricsManager::logInternalSessionEndEvents() {
    if (TelemetryMetricsProperties::behaviour() & kTelemetryFlagNoSessionEvents) return;
    uint64_t length = TelemetrySession::sessionLength();
    host::Value params = host::Value::MakeDictionary();
    params.set("sessionkey", host::Value::String(TelemetrySession::identifier().value_or("")));
    params.set("totalplaytime", host::Value::String(std::to_string(TelemetrySession::totalPlayTime() - length)));
    params.set("sessionlength", host::Value::String(std::to_string(length)));
    s_State.dataManager->events().registerEvent("sessionended", params, Channel());
}

bool TelemetryMetricsManager::isEventReserved(const std::string& name) {
    int64_t flags = TelemetryMetricsProperties::behaviour();
    if ((flags & kTelemetryFlagNoSessionEvents) || name.empty()) return false;
    std::string lower = TelemetryLower(name);
    if ((flags & kTelemetryFlagNoInitialBoot) && lower == "initialboot") return false;
    for (const std::string& r : s_State.reserved)
        if (r == lower) return true;
    return false;
}

TelemetryDataManager* TelemetryMetricsManager::dataManager() { return s_State.dataManager.get(); }
TelemetryPing* TelemetryMetricsManager::sessionPing() { return s_State.ping.get(); }
TelemetryMetricsSessionMonitor* TelemetryMetricsManager::sessionMonitor() { return s_State.monitor.get(); }
const std::vector<std::string>& TelemetryMetricsManager::reservedEventNames() { return s_State.reserved; }
