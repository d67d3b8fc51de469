#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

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

// A text as a JSON string, quotes included (the analytics payloads).
std::string JsonQuoted(std::string_view text);

}  // namespace Game
