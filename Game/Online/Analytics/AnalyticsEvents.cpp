#include "Game/Online/Analytics/AnalyticsEvents.h"

#include <cmath>

#include "Game/Framework/Names.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Platform/ScriptRuntime/File.h"
#include "Platform/ScriptRuntime/Format.h"
#include "Plugins/Include/NativeEntryPoints.h"

namespace Game {

namespace AnalyticsText {

std::string Of(int32_t value) { return std::to_string(value); }
std::string Of(int64_t value) { return std::to_string(value); }
std::string Of(float value) { return sr::FormatFloat(value); }
std::string Of(double value) { return sr::FormatDouble(value); }
std::string Of(bool value) { return value ? "True" : "False"; }
std::string Of(const sr::Ref<System::String>& value) { return value.get() == nullptr ? std::string() : value->ToUtf8(); }

std::string Rounded(double x, int places) {
    const double scale = std::pow(10.0, places);
    return Of(std::nearbyint(x * scale) / scale);
}

}  // namespace AnalyticsText

void RelayEvent::Log(std::string_view name) {
    for (const auto& [key, value] : m_Pairs) NativeAnalytics::AddParameter(sr::Str(key), sr::Str(value));
    m_Pairs.clear();
    NativeAnalytics::LogEventWithParameters(sr::Str(name));
}

namespace {

std::string JsonQuoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

// JSON has no NaN or infinities: those go as null.
std::string JsonNumber(double value, bool single) {
    if (!std::isfinite(value)) return "null";
    return single ? sr::FormatFloat(float(value), "G9") : sr::FormatDouble(value, "G17");
}

}  // namespace

void AnalyticsValues::Set(std::string_view key, Entry entry) {
    for (auto& [name, value] : m_Entries)
        if (name == key) {
            value = std::move(entry);
            return;
        }
    m_Entries.emplace_back(std::string(key), std::move(entry));
}

std::string AnalyticsValues::ToJson() const {
    std::string out = "{";
    for (const auto& [key, value] : m_Entries) {
        if (out.size() > 1) out += ",";
        out += JsonQuoted(key) + ":";
        switch (value.kind) {
        case Kind::Int:
        case Kind::Long: out += std::to_string(value.integer); break;
        case Kind::Float: out += JsonNumber(value.real, true); break;
        case Kind::Bool: out += value.integer != 0 ? "true" : "false"; break;
        case Kind::Text: out += JsonQuoted(value.text); break;
        case Kind::Nested: out += value.nested.get() == nullptr ? "{}" : value.nested->ToJson(); break;
        }
    }
    return out + "}";
}

void AnalyticsValues::VisitReferences(sr::RefVisitor& visitor) const {
    System::Object::VisitReferences(visitor);
    for (const auto& entry : m_Entries) visitor.Visit(entry.second.nested.get());
}

void EventAnalyticsService::LogEvent(std::string_view name, const sr::Ref<AnalyticsValues>& values) {
    const std::string parameters = values.get() == nullptr ? "{}" : values->ToJson();
    const std::string event(name);
    analyticsLogEventJson(event.c_str(), parameters.c_str());
    if (!NativeAnalytics::IsGateOpen()) return;  // the analytics layer's consent and age gate
    if (events.get() == nullptr) events = TextList::New();
    events->Add(sr::Str("{\"name\":" + JsonQuoted(name) + ",\"parameters\":" + parameters + "}"));
    WriteRecord();
}

void EventAnalyticsService::SetUserProperty(std::string_view name, std::string_view value) {
    const std::string key(name), text(value);
    analyticsSetUserProperty(text.c_str(), key.c_str());
    if (!NativeAnalytics::IsGateOpen()) return;
    if (properties.get() == nullptr) properties = TextList::New();
    properties->Add(sr::Str(key + "=" + text));
}

void EventAnalyticsService::set_OutputFolder(const sr::Ref<System::String>& folder) {
    outputFolder = folder;
    WriteRecord();
}

void EventAnalyticsService::WriteRecord() {
    if (outputFolder.get() == nullptr || outputFolder->get_Length() == 0) return;
    const int32_t count = events.get() == nullptr ? 0 : events->get_Count();
    auto lines = sr::Array<sr::Ref<System::String>>::New(count);
    for (int32_t i = 0; i < count; ++i) (*lines)[i] = (*events)[i];
    const sr::Ref<System::String> path = outputFolder + sr::Str("/") + sr::Str(Names::AnalyticsEventsFile);
    System::IO::File::WriteAllLines(path.get(), lines.get());
}

}  // namespace Game
