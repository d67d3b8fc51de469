// The event-analytics service's own entry points: configuration, an event
// whose parameters come as JSON text, and user properties. Like every other
// analytics call they pass the relay's gate.
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "Platform/Services/JsonValue.h"
#include "Plugins/Analytics/AnalyticsRelay.h"
#include "Plugins/Analytics/AnalyticsServices.h"
#include "Plugins/Bridge/PluginSettings.h"
#include "Plugins/Include/NativeEntryPoints.h"

extern "C" {

void analyticsConfigure() {
    if (AnalyticsGateOpen()) GetEventAnalyticsService().configure();
}

void analyticsLogEventJson(const char* name, const char* parameters) {
    std::puts("\n-> analyticsLogEventJson()");
    if (!AnalyticsGateOpen()) return;
    const std::optional<host::Value> parsed = services::ParseJsonValue(plugins::PluginText(parameters));
    const std::string event = plugins::PluginText(name);
    if (parsed && parsed->isDictionary())
        GetEventAnalyticsService().logEvent(event, *parsed);
    else
        GetEventAnalyticsService().logEvent(event);  // no parameters that read as an object
}

char* analyticsCollectionUrl() {
    const char* url = std::getenv("ORVAN_ANALYTICS_COLLECTION_URL");
    return plugins::CopyPluginText(url ? url : "");
}

void analyticsSetUserProperty(const char* value, const char* name) {
    if (AnalyticsGateOpen())
        GetEventAnalyticsService().setUserProperty(plugins::PluginText(name), plugins::PluginText(value));
}

}  // extern "C"
