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

}  // namespace Game
