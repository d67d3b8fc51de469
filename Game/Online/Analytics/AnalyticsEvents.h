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

class AnalyticsValues;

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

}  // namespace Game
