#include "Plugins/Telemetry/TelemetryEvent.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>

#include "Plugins/Telemetry/TelemetryCodecs.h"
#include "Plugins/Telemetry/TelemetryError.h"
#include "Plugins/Telemetry/TelemetryLogging.h"
#include "Plugins/Telemetry/TelemetryQueries.h"
#include "Plugins/Telemetry/TelemetryRegistration.h"
#include "Plugins/Telemetry/TelemetrySession.h"

namespace {

const char* const kEnvelopeKeys[] = {"session_id", "dv_t", "dvs_t", "dvss_t", "lang", "dv", "bv",
                                     "sdkv", "osv", "bi", "bsv", "gid", "key_identifier", "idfv",
                                     "tracking_limited", "event_count", "l", "platform", "country_short", "ntwk"};

struct SharedTables {
    std::vector<std::string> reserved{std::begin(kEnvelopeKeys), std::end(kEnvelopeKeys)};
    host::Value custom = host::Value::MakeDictionary();
};

std::unique_ptr<SharedTables> s_Tables;

SharedTables& Tables() {
    if (!s_Tables) s_Tables = std::make_unique<SharedTables>();
    return *s_Tables;
}

std::string Milliseconds(double seconds) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%0.0f", seconds * 1000.0);
    return buf;
}

void SetText(host::Value& map, const char* key, const std::optional<std::string>& text) {
    if (text) map.set(key, host::Value::String(*text));
}

void Fail(TelemetryDebugChannel* channel, const char* message) {
    TelemetryLogToChannel(channel, message);
    TelemetryError::setLastError(kTelemetryErrorInvalidArgument);
}

}  // namespace

std::string TelemetryLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

TelemetryEvent::TelemetryEvent() { generateReservedKeyList(); }

bool TelemetryEvent::append(const std::string& name, std::optional<host::Value> payload) {
    host::Value record = host::Value::MakeDictionary();
    record.set("e", host::Value::String(TelemetryLower(name)));
    if (payload) record.set("p", std::move(*payload));
    record.set("t", host::Value::String(Milliseconds(TelemetryWallClockSeconds())));
    record.set("ts", host::Value::String(Milliseconds(TelemetryUptimeSeconds())));
    m_EventData.push_back(std::move(record));
    return true;
}

bool TelemetryEvent::registerEvent(const std::string& name, TelemetryDebugChannel* channel) {
    if (name.empty()) return Fail(channel, "A null or 0 length event name has been passed"), false;
    return append(name, std::nullopt);
}

bool TelemetryEvent::registerEvent(const std::string& name, const std::string& value, TelemetryDebugChannel* channel) {
    if (name.empty()) return Fail(channel, "A null or 0 length event name has been passed"), false;
    if (value.empty()) return Fail(channel, "A null or 0 length value has been passed"), false;
    return append(name, host::Value::String(value));
}

bool TelemetryEvent::registerEvent(const std::string& name, const host::Value& parameters,
                                   TelemetryDebugChannel* channel) {
    if (name.empty()) return Fail(channel, "A null or 0 length event name has been passed"), false;
    if (!parameters.isDictionary() || parameters.dictionaryValue().empty())
        return Fail(channel, "A null or 0 length parameter list has been passed"), false;
    host::Value lowered = host::Value::MakeDictionary();
    for (const auto& [key, value] : parameters.dictionaryValue()) lowered.set(TelemetryLower(key), value);
    return append(name, std::move(lowered));
}

bool TelemetryEvent::setCustomEventData(const std::string& key, const std::string& value) {
    if (key.empty() || value.empty() || isKeyReserved(key)) {
        TelemetryError::setLastError(kTelemetryErrorInvalidArgument);
        return false;
    }
    Tables().custom.set(TelemetryLower(key), host::Value::String(value));
    return true;
}

void TelemetryEvent::clearCustomEventData() { s_Tables.reset(); }

bool TelemetryEvent::registerReservedKeyList(const std::vector<std::string>& keys) {
    auto& reserved = Tables().reserved;
    reserved.insert(reserved.end(), keys.begin(), keys.end());
    return true;
}

bool TelemetryEvent::isKeyReserved(const std::string& key) {
    const auto& reserved = Tables().reserved;
    return std::find(reserved.begin(), reserved.end(), TelemetryLower(key)) != reserved.end();
}

std::vector<std::string> TelemetryEvent::reservedKeyList() { return Tables().reserved; }
host::Value TelemetryEvent::customEventData() { return Tables().custom; }
void TelemetryEvent::generateReservedKeyList() { Tables(); }

std::optional<std::string> TelemetryEvent::generateEventData(const std::string& gameId,
                                                             const host::Value* additionalData,
                                                             const std::string* sessionPostfix) const {
    std::optional<std::string> sessionId =
        sessionPostfix ? TelemetrySession::identifier(*sessionPostfix) : TelemetrySession::identifier();
    if (!sessionId) return std::nullopt;
    const TelemetryRegistration& registration = TelemetryRegistration::instance();
    host::Value map = host::Value::MakeDictionary();
    map.set("session_id", host::Value::String(*sessionId));
    map.set("dv_t", host::Value::String(Milliseconds(TelemetryWallClockSeconds())));
    map.set("dvs_t", host::Value::String(Milliseconds(TelemetryUptimeSeconds())));
    char start[40];
    std::snprintf(start, sizeof start, "%0.0f", double(TelemetrySession::sessionStartTime() * 1000.0f));
    map.set("dvss_t", host::Value::String(start));
    map.set("lang", host::Value::String(TelemetryDevice::preferredLanguage()));
    map.set("dv", host::Value::String(TelemetryDevice::getDeviceType()));
    SetText(map, "bv", TelemetryGame::bundleVersion());
    map.set("sdkv", host::Value::String(TelemetryVersion::number()));
    map.set("osv", host::Value::String(TelemetryDevice::systemVersion()));
    SetText(map, "bi", TelemetryGame::bundleIdentifier());
    SetText(map, "bsv", TelemetryGame::bundleShortVersion());
    map.set("gid", host::Value::String(gameId));
    map.set("key_identifier", host::Value::String(registration.keyIdentifier()));
    std::string idfv = TelemetryDevice::getIdfv();
    if (!idfv.empty()) map.set("idfv", host::Value::String(idfv));
    map.set("tracking_limited", host::Value::String(registration.trackingLimited() ? "yes" : "no"));
    map.set("event_count", host::Value::Int64(static_cast<int64_t>(m_EventData.size())));
    if (!m_EventData.empty()) map.set("l", host::Value::MakeArray(m_EventData));
    map.set("platform", host::Value::String("APME"));
    map.set("country_short", host::Value::String(TelemetryDevice::localeIdentifier()));
    map.set("ntwk", host::Value::String(TelemetryConnectivity::getConnectivity()));
    for (const auto& [key, value] : Tables().custom.dictionaryValue()) map.set(key, value);
    if (additionalData && additionalData->isDictionary())
        for (const auto& [key, value] : additionalData->dictionaryValue()) map.set(key, value);
    return TelemetryJson::convertToJSONRepresentation(map);
}
