#include "Plugins/Analytics/AnalyticsServices.h"

#include "Plugins/Telemetry/TelemetryCodecs.h"

namespace {

AdvertisingIdentifierSource s_AdvertisingIdentifier;

}  // namespace

void EventAnalyticsService::logEvent(const std::string& name, const host::Value& parameters) {
    record("logEvent " + name + " " + TelemetryJson::convertToJSONRepresentation(parameters).value_or("{}"));
}

EventAnalyticsService& GetEventAnalyticsService() {
    static EventAnalyticsService service;
    return service;
}

AttributionService& GetAttributionService() {
    static AttributionService service;
    return service;
}

void SetAdvertisingIdentifierSource(AdvertisingIdentifierSource source) { s_AdvertisingIdentifier = std::move(source); }

const AdvertisingIdentifierSource& CurrentAdvertisingIdentifierSource() { return s_AdvertisingIdentifier; }
