#include "Game/Online/Analytics/NativeAnalytics.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "Game/Progress/PlayerStats.h"
#include "Game/Framework/Names.h"
#include "Game/Panels/PanelText.h"
#include "Game/Popups/RewardNames.h"
#include "Game/Online/NativeText.h"
#include "Game/Settings/GameSettings.h"
#include "Plugins/Include/NativeEntryPoints.h"

namespace Game {

namespace {

using StringRef = sr::Ref<System::String>;

// Towards zero, held to the 32-bit range; NaN gives 0.
int32_t TruncatedToInt(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0f) return INT32_MAX;
    if (value <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(value);
}

sr::Ref<NativeAnalytics::TextList>& Made(sr::Ref<NativeAnalytics::TextList>& list) {
    if (list.get() == nullptr) list = NativeAnalytics::TextList::New();
    return list;
}

}  // namespace

void NativeAnalytics::Start() { analyticsStart(); }

int32_t NativeAnalytics::Identity(int32_t value) { return analyticsIdentity(value); }

void NativeAnalytics::AddParameter(const StringRef& key, const StringRef& value) {
    Made(pending)->Add(key + sr::Str("=") + value);
    analyticsAddParameter(NativeText(key).get(), NativeText(value).get());
}

void NativeAnalytics::LogEventWithParameters(const StringRef& name) {
    StringRef line = name + sr::Str("(");
    for (int32_t i = 0; pending.get() != nullptr && i < pending->get_Count(); ++i)
        line = line + (i > 0 ? sr::Str(",") : sr::Str("")) + (*pending)[i];
    Made(logged)->Add(line + sr::Str(")"));
    if (pending.get() != nullptr) pending->Clear();
    analyticsLogEventWithParameters(NativeText(name).get());
}

void NativeAnalytics::LogEvent(const StringRef& name) {
    Made(logged)->Add(name);
    analyticsLogEvent(NativeText(name).get());
}

bool NativeAnalytics::SetCustomKey(const StringRef& key, const StringRef& value) {
    Made(customKeys)->Add(key + sr::Str("=") + value);
    return analyticsSetCustomKey(NativeText(key).get(), NativeText(value).get()) != 0;
}

NativeAnalytics::StringRef NativeAnalytics::GetEmptyString() {
    const StringRef text = NativeText::Take(analyticsGetEmptyString());
    return text.get() == nullptr ? sr::Str("") : text;
}

bool NativeAnalytics::IsGateOpen() { return analyticsIsBlocked() == 0; }

void NativeAnalytics::TrackAttributionEvent(const StringRef& name, const StringRef& value) {
    attributionTrackEvent(NativeText(name).get(), NativeText(value).get());
}

void NativeAnalytics::StoreParameterSet(const StringRef& name) { analyticsStoreParameterSet(NativeText(name).get()); }

void NativeAnalytics::ReservedPair(const StringRef& first, const StringRef& second) {
    analyticsReservedPair(NativeText(first).get(), NativeText(second).get());
}

void NativeAnalytics::ReservedSingle(const StringRef& text) { analyticsReservedSingle(NativeText(text).get()); }

void NativeAnalytics::SetUserAttribute(const StringRef& name, const StringRef& value, int32_t kind) {
    analyticsSetUserAttribute(NativeText(name).get(), NativeText(value).get(), kind);
}

void NativeAnalytics::PushPlayerStatistics() {
    constexpr int32_t kFigure = 0, kFlags = 1;
    const auto push = [](std::string_view name, const std::string& value, int32_t kind) {
        SetUserAttribute(sr::Str(name), sr::Str(value), kind);
    };
    push(Names::UserAttributeStat73, std::to_string(PlayerStats::GetStat(73)), kFigure);
    push(Names::UserAttributeStat0, std::to_string(PlayerStats::GetStat(0)), kFigure);
    push(Names::UserAttributeFloatStat0, std::to_string(TruncatedToInt(PlayerStats::GetStatFloat(0) / 1000.0f)), kFigure);
    push(Names::UserAttributeStat87, std::to_string(PlayerStats::GetStat(87)), kFigure);
    push(Names::UserAttributeStat90, std::to_string(PlayerStats::GetStat(90)), kFigure);
    char hours[32];
    std::snprintf(hours, sizeof hours, "%.1f", double(float(PlayerStats::GetStat(77)) / 36000.0f));
    push(Names::UserAttributeStat77Hours, hours, kFigure);
    push(Names::UserAttributeSettingsFlags, std::to_string(GameSettings::get_Flags()), kFlags);
}

}  // namespace Game
