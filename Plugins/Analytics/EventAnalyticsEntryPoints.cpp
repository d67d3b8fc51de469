// The event-analytics service's own entry points: configuration, an event
// whose parameters come as JSON text, and user properties. Like every other
// analytics call they pass the relay's gate.
#include <cstdio>
#include <nlohmann/json.hpp>

#include "Plugins/Analytics/AnalyticsRelay.h"
#include "Plugins/Analytics/AnalyticsServices.h"
#include "Plugins/Bridge/PluginSettings.h"
#include "Plugins/Include/NativeEntryPoints.h"

namespace {

host::Value FromJson(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::object: {
            host::Value v = host::Value::MakeDictionary();
            for (const auto& [key, item] : j.items()) v.set(key, FromJson(item));
            return v;
        }
        case nlohmann::json::value_t::array: {
            host::Value::Array items;
            for (const auto& item : j) items.push_back(FromJson(item));
            return host::Value::MakeArray(std::move(items));
        }
        case nlohmann::json::value_t::string: return host::Value::String(j.get<std::string>());
        case nlohmann::json::value_t::boolean: return host::Value::Bool(j.get<bool>());
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return host::Value::Int64(j.get<int64_t>());
        case nlohmann::json::value_t::number_float: return host::Value::Double(j.get<double>());
        default: return host::Value();
    }
}

}  // namespace

extern "C" {

void analyticsConfigure() {
    if (AnalyticsGateOpen()) GetEventAnalyticsService().configure();
}

void analyticsLogEventJson(const char* name, const char* parameters) {
    std::puts("\n-> analyticsLogEventJson()");
    if (!AnalyticsGateOpen()) return;
    nlohmann::json parsed = nlohmann::json::parse(plugins::PluginText(parameters), nullptr, false);
    const std::string event = plugins::PluginText(name);
    if (parsed.is_object())
        GetEventAnalyticsService().logEvent(event, FromJson(parsed));
    else
        GetEventAnalyticsService().logEvent(event);  // no parameters that read as an object
}

void analyticsSetUserProperty(const char* value, const char* name) {
    if (AnalyticsGateOpen())
        GetEventAnalyticsService().setUserProperty(plugins::PluginText(name), plugins::PluginText(value));
}

}  // extern "C"
