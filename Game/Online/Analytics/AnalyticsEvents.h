#pragma once
// The two shapes of an analytics event. For the native relay: a name and
// (name, text) pairs, staged by the event and handed over only when it
// logs, so an event that fails part-way leaves nothing behind. For the
// event-analytics service: a name and an ordered dictionary of typed
// values that becomes one JSON object.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// The relay's value texts, in the invariant culture: integers in decimal,
// floats to 7 significant digits, doubles to 15, booleans "True"/"False",
// an enumeration value as its member's name (its decimal text without one).
namespace AnalyticsText {
std::string Of(int32_t value);
std::string Of(int64_t value);
std::string Of(float value);
std::string Of(double value);
std::string Of(bool value);
inline std::string Of(std::string_view value) { return std::string(value); }
inline std::string Of(const char* value) { return std::string(value); }
std::string Of(const sr::Ref<System::String>& value);
template<class E>
    requires std::is_enum_v<E>
std::string Of(E value) {
    return sr::EnumToString(value)->ToUtf8();
}
// x rounded as a double to the places, as a double's text.
std::string Rounded(double x, int places);
}  // namespace AnalyticsText

// One relay event being built.
class RelayEvent {
public:
    template<class T>
    RelayEvent& Add(std::string_view name, const T& value) {
        m_Pairs.emplace_back(std::string(name), AnalyticsText::Of(value));
        return *this;
    }
    // Hands the pairs to the relay in order and logs the event.
    void Log(std::string_view name);

private:
    std::vector<std::pair<std::string, std::string>> m_Pairs;
};

// The typed values of a service event, in the order their keys were first
// set; setting a key again replaces its value in its place.
class AnalyticsValues : public System::Object {
    SR_CLASS(AnalyticsValues, System::Object);

public:
    void SetInt(std::string_view key, int32_t value) { Set(key, Entry{Kind::Int, value, 0.0, {}, nullptr}); }
    void SetLong(std::string_view key, int64_t value) { Set(key, Entry{Kind::Long, value, 0.0, {}, nullptr}); }
    void SetFloat(std::string_view key, float value) { Set(key, Entry{Kind::Float, 0, value, {}, nullptr}); }
    void SetBool(std::string_view key, bool value) { Set(key, Entry{Kind::Bool, value ? 1 : 0, 0.0, {}, nullptr}); }
    void SetText(std::string_view key, std::string_view value) {
        Set(key, Entry{Kind::Text, 0, 0.0, std::string(value), nullptr});
    }
    void SetNested(std::string_view key, const sr::Ref<AnalyticsValues>& value) {
        Set(key, Entry{Kind::Nested, 0, 0.0, {}, value});
    }
    int32_t get_Count() const { return int32_t(m_Entries.size()); }
    std::string ToJson() const;

    void VisitReferences(sr::RefVisitor& visitor) const override;

private:
    enum class Kind { Int, Long, Float, Bool, Text, Nested };
    struct Entry {
        Kind kind;
        int64_t integer;
        double real;
        std::string text;
        sr::Ref<AnalyticsValues> nested;
    };
    void Set(std::string_view key, Entry entry);

    std::vector<std::pair<std::string, Entry>> m_Entries;
};

// The event-analytics service as a recorder: each event is kept as one
// line {"name": ..., "parameters": {...}} and, once a folder is set, the
// lines are written to Names::AnalyticsEventsFile there.
class EventAnalyticsService : public System::Object {
    SR_CLASS(EventAnalyticsService, System::Object);

public:
    using TextList = System::Collections::Generic::List<sr::Ref<System::String>>;

    static void LogEvent(std::string_view name, const sr::Ref<AnalyticsValues>& values);
    static void SetUserProperty(std::string_view name, std::string_view value);
    // The folder the record is written to (the persistent data folder when
    // the manager starts); null keeps it in memory only.
    static void set_OutputFolder(const sr::Ref<System::String>& folder);

    SR_STATIC_FIELD(sr::Ref<TextList>, events);      // one JSON line per event, made at first use
    SR_STATIC_FIELD(sr::Ref<TextList>, properties);  // "name=value", made at first use
    SR_STATIC_FIELD(sr::Ref<System::String>, outputFolder);

private:
    static void WriteRecord();
};

}  // namespace Game
